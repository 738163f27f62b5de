/*
 * Turns print items into writes on an output channel. Positions are worked out from the channel's
 * own column, so separate calls can continue one line. A width of 0 switches off the wrapping
 * rules.
 */
#include "text/basic_print.h"

namespace taven {

std::string repeat_char(int n, std::string_view s) {
  if (n <= 0 || s.empty()) return {};
  return std::string(static_cast<size_t>(n), s.front());
}

void print_text(OutputChannel& out, std::string_view text) {
  out.write(text);
}

void print_number(OutputChannel& out, Single value) {
  out.write(free_format(value));
}

void next_zone(OutputChannel& out) {
  const int column = out.column();
  const int next = (column / PRINT_ZONE + 1) * PRINT_ZONE;
  if (out.width() > 0 && next >= out.width()) {
    out.end_line();
    return;
  }
  out.write(std::string(static_cast<size_t>(next - column), ' '));
}

void tab_to(OutputChannel& out, int column) {
  if (column < 1) column = 1;
  // A column beyond the width wraps around: at width 80, column 85 becomes 5.
  if (out.width() > 0 && column > out.width()) column = (column - 1) % out.width() + 1;
  // The channel counts from 0, so column n means n - 1 characters written; standing exactly there
  // needs neither blanks nor a new line.
  if (out.column() > column - 1) out.end_line();
  const int blanks = column - 1 - out.column();
  if (blanks > 0) out.write(std::string(static_cast<size_t>(blanks), ' '));
}

void print_spaces(OutputChannel& out, int n) {
  if (out.width() > 0) n %= out.width();
  if (n > 0) out.write(std::string(static_cast<size_t>(n), ' '));
}

void print_using(OutputChannel& out, std::string_view tmpl,
                 std::initializer_list<TemplateItem> items) {
  // One buffer per thread for the formatted text: no allocation per line.
  thread_local std::string text;
  // The template is appended, so the previous call's text must go first.
  text.clear();
  append_template(text, tmpl, items);
  out.write(text);
}

}  // namespace taven
