#include "program/screen_frame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/basic_print.h"
#include "console/line_input.h"
#include "core/number_format.h"
#include "core/run_time_error.h"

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
  state.title_pad = static_cast<Single>(80 - static_cast<int>(state.screen_title.size()));
  con.locate(1, 1);
  con.write(dashes_around(state.screen_title, state.title_pad));
  con.locate(25, 44);
  con.write("PrtSc key --> PRINTED COPY of Screen");
  con.locate(2, 1);
}

void input_field(ProgramState& state) {
  Console& con = state.console;
  int row = static_cast<int>(to_whole(state.field_row));
  const int col = static_cast<int>(to_whole(state.field_col));
  state.prompt_len = static_cast<Single>(state.field_prompt.size());
  const std::string prompt = state.field_prompt;
  state.field_prompt.clear();
  const bool text_field = state.field_text.rfind("$$$", 0) == 0;
  if (text_field) state.field_text.erase(0, 3);
  // The line input's "? " follows the prompt; the typing starts after it.
  const int question_col = col + static_cast<int>(state.prompt_len);
  const int typing_col = question_col + 2;
  // The current value; its length counts from where the typing starts.
  size_t shown_length = 0;
  const auto show_question = [&] {
    con.blank_answer_at(row, question_col);  // a refused answer at this field
    con.locate(row, col);
    con.write(prompt);
    con.new_line();
    if (text_field) {
      con.locate(row, typing_col);
      con.write(state.field_text);
      shown_length = state.field_text.size();
    } else {
      state.value_col = static_cast<Single>(question_col);
      const int vc = static_cast<int>(state.value_col);
      const std::string shown = free_format(state.field_value);
      con.locate(row, state.field_value < 0 ? vc + 2 : vc + 1);
      con.write(shown);
      shown_length = state.field_value < 0 ? shown.size() : shown.size() - 1;
    }
    con.new_line();
  };
  show_question();
  while (true) {
    con.locate(row, question_col);
    const long scrolls_before = con.screen().scroll_count();
    state.field_raw = input_item(con, "", shown_length);
    if (state.field_raw.empty()) return;
    bool overflow = false;
    const Single value = numeric_value(state.field_raw, &overflow);
    if (overflow && !text_field) {
      // A typed number too large for single precision: asked again rather
      // than ending the program, where the field now stands when the answer
      // scrolled the screen.
      con.beep();
      row = std::max(1, row - static_cast<int>(con.screen().scroll_count() - scrolls_before));
      show_question();
      continue;
    }
    state.field_value = value;
    state.field_text = state.field_raw;
    return;
  }
}

Single ask_number(ProgramState& state, int row, int col, std::string_view prompt, Single current) {
  state.field_row = static_cast<Single>(row);
  state.field_col = static_cast<Single>(col);
  state.field_prompt = std::string(prompt);
  state.field_value = current;
  if (state.field_text.rfind("$$$", 0) == 0) state.field_text.clear();
  input_field(state);
  return state.field_value;
}

std::string ask_text(ProgramState& state, int row, int col, std::string_view prompt,
                     std::string_view current) {
  state.field_row = static_cast<Single>(row);
  state.field_col = static_cast<Single>(col);
  state.field_prompt = std::string(prompt);
  state.field_text = "$$$" + std::string(current);
  input_field(state);
  return state.field_text;
}

void count_screen_line(ProgramState& state) {
  state.lines_on_screen = state.lines_on_screen + 1;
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
