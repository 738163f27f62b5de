#include "core/decimal_rounding.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace taven {

namespace {

constexpr uint64_t POWERS_OF_TEN[FAST_ROUNDING_MAX_DECIMALS + 1] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

// "00" "01" ... "99".
constexpr char TWO_DIGITS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

bool round_to_decimals_fast(Single magnitude, int decimals, DecimalDigits& digits) {
  if (decimals < 0 || decimals > FAST_ROUNDING_MAX_DECIMALS) return false;
  const auto bits = std::bit_cast<uint32_t>(magnitude);
  const uint32_t biased_exponent = bits >> 23;  // the sign bit too: negative values fail below
  if (biased_exponent >= 0xff) return false;
  const uint32_t fraction_bits = bits & 0x7fffff;
  // magnitude = significand x 2^exponent exactly, the significand below 2^24.
  const uint64_t significand = biased_exponent == 0 ? fraction_bits : (fraction_bits | 0x800000u);
  const int exponent = biased_exponent == 0 ? -149 : static_cast<int>(biased_exponent) - 150;
  // Below 2^24 x 10^12 < 2^64.
  const uint64_t scaled = significand * POWERS_OF_TEN[decimals];
  uint64_t units = 0;
  if (exponent >= 0) {
    if (exponent > 0 && (exponent >= 64 || (scaled >> (64 - exponent)) != 0)) return false;
    units = scaled << exponent;
  } else {
    // The whole part of scaled / 2^k, and one more when the part shifted out
    // is half of 2^k or more: bit k - 1 of scaled.
    const int k = -exponent;
    units = k >= 64 ? 0 : scaled >> k;
    if (k - 1 < 64 && ((scaled >> (k - 1)) & 1) != 0) ++units;
  }
  char* const end = digits.text + DecimalDigits::CAPACITY;
  char* first = end;
  while (units >= 100) {
    const auto pair = static_cast<size_t>(units % 100) * 2;
    units /= 100;
    *--first = TWO_DIGITS[pair + 1];
    *--first = TWO_DIGITS[pair];
  }
  if (units >= 10) {
    const auto pair = static_cast<size_t>(units) * 2;
    *--first = TWO_DIGITS[pair + 1];
    *--first = TWO_DIGITS[pair];
  } else {
    *--first = static_cast<char>('0' + units);
  }
  // At least decimals + 1 digits: the zero before the point kept.
  while (end - first < decimals + 1) *--first = '0';
  digits.first = static_cast<int>(first - digits.text);
  return true;
}

void round_to_decimals_exact(Single magnitude, int decimals, std::string& digits) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.170f", static_cast<double>(magnitude));
  const std::string s(buf);
  const size_t point = s.find('.');
  const std::string int_part = s.substr(0, point);
  const std::string frac_part = s.substr(point + 1);
  std::string kept = int_part + frac_part.substr(0, static_cast<size_t>(decimals));
  const bool round_up = frac_part[static_cast<size_t>(decimals)] >= '5';
  if (round_up) {
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0) {
      if (kept[static_cast<size_t>(k)] == '9') {
        kept[static_cast<size_t>(k)] = '0';
        --k;
      } else {
        ++kept[static_cast<size_t>(k)];
        break;
      }
    }
    if (k < 0) kept.insert(kept.begin(), '1');
  }
  // Leading zeros of the whole part dropped, one kept.
  const size_t whole_length = kept.size() - static_cast<size_t>(decimals);
  size_t zeros = 0;
  while (zeros + 1 < whole_length && kept[zeros] == '0') ++zeros;
  digits.assign(kept, zeros);
}

}  // namespace taven
