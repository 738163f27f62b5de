// Print statements on an output channel: items one after another, print
// zones of 14 columns, Tab, Spaces, templates and the line end.
//
//   Print(out).text("#CONDS=").number(line.phase_count).tab(40).text("#SW=").end_line();
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "text/output_channel.h"

namespace taven {

inline constexpr int PRINT_ZONE = 14;

// Repeat(n, s): n copies of the first character of s.
std::string repeat_char(int n, std::string_view s);

void print_text(OutputChannel& out, std::string_view text);
void print_number(OutputChannel& out, Single value);
// Blanks up to the next multiple of 14 of the channel's column (1 to 14
// blanks); on the screen a zone that would pass the line width starts a new line.
void next_zone(OutputChannel& out);
// Moves to column n (from 1) by writing blanks; a new line first when the
// channel is already past column n.
void tab_to(OutputChannel& out, int column);
// n blanks (n modulo the line width on the screen).
void print_spaces(OutputChannel& out, int n);
void print_using(OutputChannel& out, std::string_view tmpl,
                 std::initializer_list<TemplateItem> items);

class Print {
 public:
  explicit Print(OutputChannel& out) : out_(out) {}
  Print& text(std::string_view t) {
    print_text(out_, t);
    return *this;
  }
  Print& number(Single v) {
    print_number(out_, v);
    return *this;
  }
  Print& zone() {
    next_zone(out_);
    return *this;
  }
  Print& tab(int column) {
    tab_to(out_, column);
    return *this;
  }
  Print& spaces(int n) {
    print_spaces(out_, n);
    return *this;
  }
  Print& using_template(std::string_view tmpl, std::initializer_list<TemplateItem> items) {
    print_using(out_, tmpl, items);
    return *this;
  }
  void end_line() { out_.end_line(); }

 private:
  OutputChannel& out_;
};

}  // namespace taven
