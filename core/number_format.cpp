#include "core/number_format.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "core/decimal_rounding.h"

namespace taven {

namespace {

std::string strip_fraction_zeros(std::string digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// 16 significant digits of |value| (exact value, correctly rounded) and the
// decimal exponent of the first one.
void sixteen_digits(double magnitude, std::string& digits, int& exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15e", magnitude);
  // buf is d.ddddddddddddddde[+-]xx for every finite value; nothing is read
  // past its end for another.
  digits.clear();
  digits += buf[0];
  const char* p = buf[1] == '.' ? buf + 2 : buf + 1;
  while (*p != 'e' && *p != '\0') digits += *p++;
  exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

}  // namespace

std::string free_format(Single value) {
  const double v = value;
  if (v == 0) return " 0 ";
  std::string out = v < 0 ? "-" : " ";
  const double a = std::fabs(v);
  if (a < 1e16 && a == std::floor(a)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", a);
    out += buf;
  } else {
    std::string digits;
    int exponent = 0;
    sixteen_digits(a, digits, exponent);
    if (a >= 0.1 && a < 1e16 && exponent >= -1) {
      if (exponent < 0) {
        out += '.';
        out += strip_fraction_zeros(digits);
      } else {
        const auto whole = static_cast<size_t>(exponent) + 1;
        out += digits.substr(0, whole);
        const std::string fraction = strip_fraction_zeros(digits.substr(whole));
        if (!fraction.empty()) out += '.' + fraction;
      }
    } else {
      out += digits[0];
      const std::string rest = strip_fraction_zeros(digits.substr(1));
      if (!rest.empty()) out += '.' + rest;
      char buf[16];
      std::snprintf(buf, sizeof buf, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
      out += buf;
    }
  }
  out += ' ';
  return out;
}

std::string shortest_decimal(Single value) {
  char buf[32];  // the longest single: "-1.17549435e-38"
  return {buf, std::to_chars(buf, buf + sizeof buf, value).ptr};
}

std::string shortest_decimal(double value) {
  char buf[32];  // the longest double: "-2.2250738585072014e-308"
  return {buf, std::to_chars(buf, buf + sizeof buf, value).ptr};
}

namespace {

struct TemplateField {
  enum class Kind { literal, number, text } kind;
  std::string literal;  // for literal runs
  int width = 0;
  int leading = 0;    // '#' before the point
  int decimals = -1;  // '#' after the point; -1 when there is no point
};

std::vector<TemplateField> parse_template(std::string_view t) {
  std::vector<TemplateField> fields;
  std::string literal;
  auto flush_literal = [&] {
    if (!literal.empty()) {
      fields.push_back({TemplateField::Kind::literal, literal});
      literal.clear();
    }
  };
  size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    const bool starts_number = c == '#' || (c == '.' && i + 1 < t.size() && t[i + 1] == '#');
    if (starts_number) {
      flush_literal();
      TemplateField f{TemplateField::Kind::number, ""};
      while (i < t.size()) {
        if (t[i] == '#') {
          if (f.decimals < 0) {
            ++f.leading;
          } else {
            ++f.decimals;
          }
          ++f.width;
          ++i;
        } else if (t[i] == '.' && f.decimals < 0 && i + 1 < t.size() && t[i + 1] == '#') {
          f.decimals = 0;
          ++f.width;
          ++i;
        } else {
          break;
        }
      }
      fields.push_back(f);
    } else if (c == '\\') {
      size_t j = i + 1;
      while (j < t.size() && t[j] == ' ') ++j;
      if (j < t.size() && t[j] == '\\') {
        flush_literal();
        TemplateField f{TemplateField::Kind::text, ""};
        f.width = static_cast<int>(j - i + 1);
        fields.push_back(f);
        i = j + 1;
      } else {
        literal += c;
        ++i;
      }
    } else {
      literal += c;
      ++i;
    }
  }
  flush_literal();
  return fields;
}

void append_number_field(std::string& out, const TemplateField& f, Single value) {
  const int decimals = f.decimals < 0 ? 0 : f.decimals;
  const Single magnitude = std::fabs(value);
  DecimalDigits fast;
  thread_local std::string exact;
  std::string_view digits;
  if (round_to_decimals_fast(magnitude, decimals, fast)) {
    digits = fast.view();
  } else {
    round_to_decimals_exact(magnitude, decimals, exact);
    digits = exact;
  }
  std::string_view whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  const std::string_view fraction = digits.substr(whole.size());
  const size_t sign = value < 0 ? 1 : 0;
  const size_t point = f.decimals >= 0 ? 1 + fraction.size() : 0;
  // A field without digit positions before the point shows no leading zero;
  // one too narrow for its leading zero drops it ("-.50" in "#.##").
  if (f.leading == 0 && whole == "0") whole = {};
  const auto width = static_cast<size_t>(f.width);
  if (sign + whole.size() + point > width && whole == "0") whole = {};
  const size_t body = sign + whole.size() + point;
  if (body > width) {
    const std::string free = free_format(value);
    out += '%';
    out.append(free, value < 0 ? 0 : 1);
    return;
  }
  out.append(width - body, ' ');
  if (sign != 0) out += '-';
  out += whole;
  if (f.decimals >= 0) {
    out += '.';
    out += fraction;
  }
}

// Each template parsed once per thread: a program uses a few hundred.
struct TemplateHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using ParsedTemplates =
    std::unordered_map<std::string, std::vector<TemplateField>, TemplateHash, std::equal_to<>>;

// A template used again is most often the same text at the same place (a
// program's templates are constants): the last ones are found by where their
// text is, confirmed by comparing the text, before the table is searched.
struct RecentTemplate {
  const char* where = nullptr;
  const ParsedTemplates::value_type* entry = nullptr;
};

const std::vector<TemplateField>& parsed_template(std::string_view tmpl) {
  thread_local ParsedTemplates parsed;
  thread_local std::array<RecentTemplate, 32> recent{};
  const auto where = reinterpret_cast<uintptr_t>(tmpl.data());
  RecentTemplate& slot = recent[((where >> 3) ^ (where >> 9)) % recent.size()];
  if (slot.entry != nullptr && slot.where == tmpl.data() && slot.entry->first == tmpl)
    return slot.entry->second;
  auto known = parsed.find(tmpl);
  if (known == parsed.end()) {
    // Templates made from data could be many: the cache is bounded.
    if (parsed.size() >= 4096) {
      parsed.clear();
      recent.fill({});
    }
    known = parsed.emplace(std::string(tmpl), parse_template(tmpl)).first;
  }
  // The table's entries stay where they are until it is cleared.
  slot = {tmpl.data(), &*known};
  return known->second;
}

}  // namespace

void append_template(std::string& out, std::string_view tmpl,
                     std::initializer_list<TemplateItem> items) {
  const std::vector<TemplateField>& fields = parsed_template(tmpl);
  bool has_field = false;
  for (const auto& f : fields) has_field = has_field || f.kind != TemplateField::Kind::literal;
  if (!has_field) {
    for (const auto& f : fields) out += f.literal;
    return;
  }
  const auto* item = items.begin();
  size_t index = 0;
  bool used_item_this_pass = false;
  while (true) {
    if (index == fields.size()) {
      if (item == items.end() || !used_item_this_pass) break;
      index = 0;
      used_item_this_pass = false;
    }
    const TemplateField& f = fields[index];
    if (f.kind == TemplateField::Kind::literal) {
      out += f.literal;
    } else {
      if (item == items.end()) break;
      if (f.kind == TemplateField::Kind::number) {
        append_number_field(out, f, item->number());
      } else {
        // The text cut or padded with blanks to the field's width.
        const auto width = static_cast<size_t>(f.width);
        const std::string_view text =
            item->is_text() ? std::string_view(item->text()).substr(0, width) : std::string_view();
        out += text;
        out.append(width - text.size(), ' ');
      }
      ++item;
      used_item_this_pass = true;
    }
    ++index;
  }
}

std::string format_template(std::string_view tmpl, std::initializer_list<TemplateItem> items) {
  std::string out;
  append_template(out, tmpl, items);
  return out;
}

Single numeric_value(std::string_view text, bool* overflow) {
  if (overflow != nullptr) *overflow = false;
  auto is_digit = [&](size_t k) {
    return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
  };
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  bool digits = false;
  while (is_digit(i)) {
    ++i;
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (is_digit(i)) {
      ++i;
      digits = true;
    }
  }
  if (!digits) return 0.0f;
  size_t end = i;
  // The exponent part counts only with digits; "D" was BASIC's double-precision exponent.
  std::string mantissa_and_exponent(text.substr(start, end - start));
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (is_digit(j)) {
      while (is_digit(j)) ++j;
      mantissa_and_exponent += 'e';
      mantissa_and_exponent += text.substr(i + 1, j - i - 1);
      end = j;
    }
  }
  float value = 0;
  const char* first = mantissa_and_exponent.data();
  const char* last = first + mantissa_and_exponent.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range || ptr != last) {
    // Beyond the range of a single-precision value: too large is an
    // overflow, too small goes to zero or a denormal as strtof gives it.
    errno = 0;
    value = std::strtof(mantissa_and_exponent.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
      if (overflow != nullptr) *overflow = true;
      return negative ? -FLT_MAX : FLT_MAX;
    }
  }
  return negative ? -value : value;
}

}  // namespace taven
