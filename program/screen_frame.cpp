/*
 * Draws the frame that the 80 x 25 screens share, reads answers typed into it and pages reports.
 * draw_screen_frame works out title_pad and leaves it in the state, where write_title_line finds
 * it, so a frame must have been drawn for the current title first. input_field does the asking for
 * ask_number and ask_text. count_report_line passes screen reports on to count_screen_line, which
 * redraws the frame when a page is full.
 */
#include "program/screen_frame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/line_input.h"
#include "core/number_format.h"
#include "core/run_time_error.h"
#include "linedata/entry_rules.h"
#include "text/basic_print.h"

namespace taven {

void draw_screen_frame(ProgramState& state) {
  Console& con = state.console;
  con.cls();
  const ClockReading clock = con.now();
  con.locate(25, 1);
  con.write(state.build.footer);
  con.locate(25, 18);
  con.write(clock.date);
  con.write("  ");
  con.write(clock.time);
  // The columns left for dashes: a 20-character title leaves 60, and one longer than 80 gives a
  // negative pad.
  state.title_pad = static_cast<Single>(80 - static_cast<int>(state.screen_title.size()));
  con.locate(1, 1);
  con.write(dashes_around(state.screen_title, state.title_pad));
  con.locate(25, 44);
  con.write("PrtSc key --> PRINTED COPY of Screen");
  con.locate(2, 1);
}

FieldAnswer input_field(ProgramState& state, const FieldRequest& field) {
  Console& con = state.console;
  int row = field.row;
  const int col = field.col;
  const bool text_field = field.kind == FieldRequest::Kind::text;
  // Returned untouched when the answer is empty; the last member is true here and false for a
  // typed answer.
  FieldAnswer current{field.number, field.text, true};
  // The line input's "? " follows the prompt; the typing starts after it.
  const int question_col = col + static_cast<int>(field.prompt.size());
  // A 5-character prompt at column 10 puts the question mark in column 15 and the typing in column
  // 17.
  const int typing_col = question_col + 2;
  // The current value; its length counts from where the typing starts.
  size_t shown_length = 0;
  const auto show_question = [&] {
    con.blank_answer_at(row, question_col);  // a refused answer at this field
    con.locate(row, col);
    con.write(field.prompt);
    con.new_line();
    if (text_field) {
      con.locate(row, typing_col);
      con.write(field.text);
      shown_length = field.text.size();
    } else {
      const std::string shown = free_format(field.number);
      // A number that is not negative starts one column early, so its first character falls before
      // the typing column and is left out of shown_length. With question_col 15, a 4-character
      // text starts in column 16 and counts 3; a negative one starts in column 17 and counts
      // whole.
      con.locate(row, field.number < 0 ? question_col + 2 : question_col + 1);
      con.write(shown);
      shown_length = field.number < 0 ? shown.size() : shown.size() - 1;
    }
    con.new_line();
  };
  show_question();
  while (true) {
    con.locate(row, question_col);
    // Read before the input, so that the difference afterwards is the scrolling this answer
    // caused.
    const long scrolls_before = con.screen().scroll_count();
    const std::string typed = input_item(con, "", shown_length);
    if (typed.empty()) return current;
    const std::optional<Single> number = entered_number(typed);
    if (!number && !text_field) {
      // A typed number too large for single precision: asked again rather
      // than ending the program, where the field now stands when the answer
      // scrolled the screen.
      con.beep();
      // A field on row 20 after one scroll is asked again on row 19; row 1 is the limit.
      row = std::max(1, row - static_cast<int>(con.screen().scroll_count() - scrolls_before));
      show_question();
      continue;
    }
    // A text field keeps the number its text reads as, too large or not.
    return {number ? *number : numeric_value(typed), typed, false};
  }
}

Single ask_number(ProgramState& state, int row, int col, std::string_view prompt, Single current) {
  return input_field(state, FieldRequest::number_field(row, col, prompt, current)).number;
}

std::string ask_text(ProgramState& state, int row, int col, std::string_view prompt,
                     std::string_view current) {
  return input_field(state, FieldRequest::text_field(row, col, prompt, current)).text;
}

void count_screen_line(ProgramState& state) {
  state.lines_on_screen = state.lines_on_screen + 1;
  // Counting from 0, the 24th call pauses. The key comes before the redraw because the redraw
  // clears the page.
  if (state.lines_on_screen > 23) {
    state.console.write("HIT ANY KEY TO CONTINUE.");
    state.console.new_line();
    state.console.wait_key();
    draw_screen_frame(state);
    state.lines_on_screen = 0;
  }
}

bool names_screen_device(std::string_view device) {
  if (device.size() != 5) return false;
  const std::string_view scrn = "SCRN:";
  for (size_t i = 0; i < 5; ++i) {
    // toupper is undefined for negative values, which a plain char above 127 can be.
    if (std::toupper(static_cast<unsigned char>(device[i])) != scrn[i]) return false;
  }
  return true;
}

void count_report_line(ProgramState& state) {
  if (names_screen_device(state.report_device)) count_screen_line(state);
}

void write_title_line(ProgramState& state, OutputChannel& out) {
  out.write(dashes_around(state.screen_title, state.title_pad));
  out.end_line();
}

}  // namespace taven
