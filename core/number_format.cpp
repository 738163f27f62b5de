#include "core/number_format.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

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
  // buf is d.ddddddddddddddde[+-]xx
  digits.clear();
  digits += buf[0];
  const char* p = buf + 2;
  while (*p != 'e') digits += *p++;
  exponent = std::atoi(p + 1);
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

// |value| rounded to `decimals` places, an exact half away from zero, from the
// exact binary value: integer digits and fraction digits.
void round_exact(double magnitude, int decimals, std::string& whole, std::string& fraction) {
  // A single-precision value has 24 significant bits and 10^6 = 2^6 5^6
  // needs 14 more, so the scaled value is exact in double precision and so
  // are its whole part and fraction: the fraction decides.
  if (decimals <= 6 && magnitude < 1e12) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const double scaled = magnitude * scale;
    auto units = static_cast<unsigned long long>(scaled);
    if (scaled - static_cast<double>(units) >= 0.5) units += 1;
    // The digits, at least decimals + 1 of them (a leading zero kept).
    char buf[24];
    char* end = buf + sizeof buf;
    char* first = end;
    do {
      *--first = static_cast<char>('0' + units % 10);
      units /= 10;
    } while (units != 0);
    while (end - first < decimals + 1) *--first = '0';
    whole.assign(first, end - decimals);
    fraction.assign(end - decimals, end);
    return;
  }
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.170f", magnitude);
  std::string s(buf);
  const size_t point = s.find('.');
  std::string int_part = s.substr(0, point);
  std::string frac_part = s.substr(point + 1);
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
  const size_t whole_len = kept.size() - static_cast<size_t>(decimals);
  whole = kept.substr(0, whole_len);
  fraction = kept.substr(whole_len);
  // Drop leading zeros of the whole part, keeping one.
  size_t nz = 0;
  while (nz + 1 < whole.size() && whole[nz] == '0') ++nz;
  whole = whole.substr(nz);
}

void append_number_field(std::string& out, const TemplateField& f, Single value) {
  const int decimals = f.decimals < 0 ? 0 : f.decimals;
  thread_local std::string whole;
  thread_local std::string fraction;
  round_exact(std::fabs(static_cast<double>(value)), decimals, whole, fraction);
  const size_t sign = value < 0 ? 1 : 0;
  const size_t point = f.decimals >= 0 ? 1 + fraction.size() : 0;
  // A field without digit positions before the point shows no leading zero;
  // one too narrow for its leading zero drops it ("-.50" in "#.##").
  if (f.leading == 0 && whole == "0") whole.clear();
  const auto width = static_cast<size_t>(f.width);
  if (sign + whole.size() + point > width && whole == "0") whole.clear();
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

const std::vector<TemplateField>& parsed_template(std::string_view tmpl) {
  thread_local std::unordered_map<std::string, std::vector<TemplateField>, TemplateHash,
                                  std::equal_to<>>
      parsed;
  const auto known = parsed.find(tmpl);
  if (known != parsed.end()) return known->second;
  // Templates made from data could be many: the cache is bounded.
  if (parsed.size() >= 4096) parsed.clear();
  return parsed.emplace(std::string(tmpl), parse_template(tmpl)).first->second;
}

}  // namespace

std::string format_template(std::string_view tmpl, std::initializer_list<TemplateItem> items) {
  const std::vector<TemplateField>& fields = parsed_template(tmpl);
  std::string out;
  bool has_field = false;
  for (const auto& f : fields) has_field = has_field || f.kind != TemplateField::Kind::literal;
  if (!has_field) {
    for (const auto& f : fields) out += f.literal;
    return out;
  }
  auto item = items.begin();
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
        std::string text = item->is_text() ? item->text() : std::string();
        text.resize(static_cast<size_t>(f.width), ' ');
        out += text;
      }
      ++item;
      used_item_this_pass = true;
    }
    ++index;
  }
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
