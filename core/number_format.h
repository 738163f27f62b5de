// The two ways numbers are printed: the free number format and picture
// templates such as "####.##" or "### % > ###.##".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/numbers.h"

namespace taven {

// Free number format: a sign position (blank or "-"), up to 16 significant
// digits of the exact value held, a trailing blank. Whole values below 10^16
// print as integers; 0.1 up to 10^16 in plain decimal without a leading zero;
// anything else as d.dddE+nnn / d.dddE-nnn.
std::string free_format(Single value);

// The shortest decimal text that reads back as the same value, of a single
// ("12.5", "100", "1e-40") or of a double ("0.1", "3.2170000000000001"): how a
// value is named where a user would type it again.
std::string shortest_decimal(Single value);
std::string shortest_decimal(double value);

// One item of a template: a number for a "#" field, a text for a "\  \" field.
class TemplateItem {
 public:
  TemplateItem(Single number) : value_(number) {}  // NOLINT(google-explicit-constructor)
  TemplateItem(int number) : value_(static_cast<Single>(number)) {}   // NOLINT
  TemplateItem(std::string_view text) : value_(std::string(text)) {}  // NOLINT
  TemplateItem(const char* text) : value_(std::string(text)) {}       // NOLINT
  TemplateItem(const std::string& text) : value_(text) {}             // NOLINT
  bool is_text() const { return std::holds_alternative<std::string>(value_); }
  Single number() const { return is_text() ? 0.0f : std::get<Single>(value_); }
  const std::string& text() const { return std::get<std::string>(value_); }

 private:
  std::variant<Single, std::string> value_;
};

// Applies a template to the items in order. A numeric field rounds its value
// to the field's decimals (an exact half away from zero) and right-aligns it;
// a value too wide prints as "%" and its free format without the leading
// blank. Literal text after the last field is printed; output stops at the
// first field for which no item is left; with more items the template starts
// again.
std::string format_template(std::string_view tmpl, std::initializer_list<TemplateItem> items);
// The same appended to `out`.
void append_template(std::string& out, std::string_view tmpl,
                     std::initializer_list<TemplateItem> items);

// The numeric value of a text: leading blanks skipped, an optional sign,
// digits, a decimal point and digits, an exponent part; stops at the first
// character that does not fit; 0 when no digits are read. Sets *overflow
// (when given) if the number does not fit a single-precision value.
Single numeric_value(std::string_view text, bool* overflow = nullptr);

}  // namespace taven
