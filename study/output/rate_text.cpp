#include "study/output/rate_text.h"

#include <cstdlib>

#include "core/number_format.h"

namespace taven::study {

const char* const RATES_NOTE = "Rates in flashovers per 100 km-years and per 100 mi-years.\n";

std::string printed_rate(Single rate) {
  std::string text = format_template("###.###", {rate});
  const size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string machine_rate(Single rate) {
  return machine_rate_text(printed_rate(rate));
}

double printed_text_value(std::string printed) {
  if (!printed.empty() && printed.front() == '%') printed.erase(0, 1);  // too wide for the field
  return std::strtod(printed.c_str(), nullptr);
}

std::string machine_rate_text(std::string text) {
  if (!text.empty() && text[0] == '%') text.erase(0, 1);
  std::string sign;
  if (!text.empty() && text.front() == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  // A figure too wide for "###.###" is 1000 or more, or -100 or less: its
  // free format is a plain number or, from a size of 10^16 on, digits with
  // a positive exponent ("1.5E+016"), written out here as a plain number.
  const size_t e = text.find("E+");
  if (e != std::string::npos) {
    const auto exponent = static_cast<size_t>(std::atoi(text.c_str() + e + 2));
    text.erase(e);
    size_t point = text.find('.');
    if (point == std::string::npos) point = text.size();
    std::string digits =
        text.substr(0, point) + (point < text.size() ? text.substr(point + 1) : "");
    const size_t shifted = point + exponent;
    if (shifted > digits.size()) digits.append(shifted - digits.size(), '0');
    text = digits.substr(0, shifted);
    const std::string fraction = digits.substr(shifted);
    if (fraction.find_first_not_of('0') != std::string::npos) text += "." + fraction;
  }
  if (!text.empty() && text.front() == '.') text.insert(0, "0");
  return sign + text;
}

}  // namespace taven::study
