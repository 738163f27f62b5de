/*
 * Turns text into a positive single-precision resistance, or into the reason it is refused. Blanks
 * are trimmed first, the syntax is checked over the whole text, and the number is converted after
 * that, so stray text is refused before the conversion. is_decimal_number shares the first two
 * steps but sets no limit on sign or size.
 */
#include "study/footing/footing_value.h"

#include <cctype>

#include "core/number_format.h"
#include "study/output/study_message.h"

namespace taven::study {

namespace {

// An optional sign, digits with an optional decimal point (a digit on at
// least one side), an optional exponent with digits: the whole text.
bool is_number_syntax(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the point are summed, so "5." and ".5" each give 1, while "." or "+"
  // gives 0 and is refused.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Leftover text refuses the whole: "12 ohm" stops at index 2 of 6.
  return i == text.size();
}

}  // namespace

std::string_view without_blanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool is_decimal_number(std::string_view text) {
  return is_number_syntax(without_blanks(text));
}

std::optional<Single> footing_value_of(std::string_view text, std::string& problem) {
  const std::string_view number = without_blanks(text);
  if (number.empty()) {
    problem = "the value is empty";
    return std::nullopt;
  }
  const std::string quoted = quoted_excerpt(number);
  if (!is_number_syntax(number)) {
    problem = quoted + " is not a number";
    return std::nullopt;
  }
  // The conversion and the overflow check of a typed field.
  bool overflow = false;
  const Single value = numeric_value(number, &overflow);
  if (overflow) {
    problem = quoted + " does not fit a line data file's number (at most 3.4e38)";
    return std::nullopt;
  }
  // The negated comparison refuses NaN as well as zero and negative values.
  if (!(value > 0)) {
    problem = quoted + " is not a positive resistance";
    return std::nullopt;
  }
  return value;
}

}  // namespace taven::study
