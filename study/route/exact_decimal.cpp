/*
 * Reads decimal texts and single-precision values into 128-bit whole numbers, divides such numbers
 * with one rounding, and writes them back as text or a double. A whole number does not carry its
 * own scale, so the caller has to pass the same decimals when reading and when writing. The way to
 * a double goes through units_text, so a figure's value and its printed form agree.
 */
#include "study/route/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/decimal_rounding.h"
#include "study/footing/footing_value.h"

namespace taven::study {

// 10^38 is the largest power of ten a signed 128-bit number holds; n = 39 would overflow.
WideWhole power_of_ten(int n) {
  WideWhole p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

WideWhole rounded_quotient(WideWhole numerator, WideWhole denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  // Rounding the size alone is what sends halves away from zero on both sides: -7 / 2 has quotient
  // 3 and remainder 1, goes up to 4 and returns -4.
  const bool negative = numerator < 0;
  const WideWhole magnitude = negative ? -numerator : numerator;
  WideWhole quotient = magnitude / denominator;
  // The remainder is half the denominator or more: 2 r >= d, written so
  // that it cannot overflow.
  const WideWhole remainder = magnitude % denominator;
  if (remainder >= denominator - remainder) ++quotient;
  return negative ? -quotient : quotient;
}

std::optional<WideWhole> exact_decimal(std::string_view text, int decimals, int limit_digits,
                                       std::string& problem) {
  const std::string_view number = without_blanks(text);
  const std::string quoted = "'" + std::string(number) + "'";
  if (number.empty()) {
    problem = "the value is empty";
    return std::nullopt;
  }
  if (!is_decimal_number(number)) {
    problem = quoted + " is not a number";
    return std::nullopt;
  }
  size_t i = 0;
  bool negative = false;
  if (number[i] == '+' || number[i] == '-') negative = number[i++] == '-';
  // The significant digits and the power of ten of the last of them.
  std::string digits;
  // For 1.250e1 with 3 decimals, the digits are 1250 and the exponent -3, then -2 with the written
  // exponent. Dropping the last zero leaves 125 and -1, so scale is 2 and the result 12500.
  long exponent = 0;
  bool after_point = false;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    if (number[i] == '.') {
      after_point = true;
      continue;
    }
    // Leading zeros are left out but still counted after the point: 0.05 is the digit 5 with
    // exponent -2.
    if (!(digits.empty() && number[i] == '0')) digits += number[i];
    if (after_point) --exponent;
  }
  if (i < number.size()) {
    // An exponent of more than five digits moves any digit far beyond the
    // limits below; it is cut there rather than overflowing.
    const std::string_view written = number.substr(i + 1);
    const long e = std::strtol(std::string(written).c_str(), nullptr, 10);
    exponent += std::max(-100000L, std::min(100000L, e));
  }
  // Without this, 1.5000000 would be refused under a limit of six decimals.
  while (!digits.empty() && digits.back() == '0' && exponent < 0) {
    digits.pop_back();
    ++exponent;
  }
  // Zeros that the exponent puts after the digits.
  const long scale = exponent + decimals;
  if (!digits.empty() && scale < 0) {
    problem = quoted + " has more than " + std::to_string(decimals) + " decimals";
    return std::nullopt;
  }
  // The result has at most limit_digits + decimals digits, so the two together must not exceed 38.
  // Zero has no digits and passes both limits whatever its exponent.
  const long whole_digits = static_cast<long>(digits.size()) + exponent;
  if (!digits.empty() && whole_digits > limit_digits) {
    problem = quoted + " is too large";
    return std::nullopt;
  }
  WideWhole units = 0;
  for (char d : digits) units = units * 10 + (d - '0');
  if (!digits.empty()) units *= power_of_ten(static_cast<int>(scale));
  return negative ? -units : units;
}

std::optional<WideWhole> rounded_units(Single value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string digits;
  round_to_decimals_exact(value < 0 ? -value : value, decimals, digits);
  // Thirty digits fit in WideWhole, so the loop below cannot overflow.
  if (digits.size() > 30) return std::nullopt;
  WideWhole units = 0;
  for (char d : digits) units = units * 10 + (d - '0');
  return value < 0 ? -units : units;
}

std::string units_text(WideWhole units, int decimals) {
  const bool negative = units < 0;
  WideWhole magnitude = negative ? -units : units;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  // Pads until one digit stands ahead of the point: 5 with 3 decimals becomes 0005, then 0.005.
  if (static_cast<int>(digits.size()) <= decimals)
    digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
  return (negative ? "-" : "") + digits;
}

std::string short_units_text(WideWhole units, int decimals) {
  std::string text = units_text(units, decimals);
  // With no decimals there is no point to stop the loop, which would cut 700 down to 7.
  if (decimals == 0) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

double units_value(WideWhole units, int decimals) {
  return std::strtod(units_text(units, decimals).c_str(), nullptr);
}

}  // namespace taven::study
