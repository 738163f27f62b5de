// Entry screen 1: unit system, line name, phase and shield wire counts,
// keraunic level and the shield wire table.
#include <string>

#include "linedata/entry_rules.h"
#include "linedata/line_data.h"
#include "linedata/table_bounds.h"
#include "program/line_entry/entry_screens.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

// The answer is stored before it is checked, so a refused value becomes the current value of the
// next round, and Enter alone would submit it again. The other loops on this screen work the same
// way.
void ask_unit_system(ProgramState& state) {
  LineData& line = state.line;
  while (true) {
    line.unit_system = ask_number(state, 3, 1, "Do You Wish To Use (1) English or (2) Metric Units",
                                  line.unit_system);
    if (entry_range(RangedField::unit_system).accepts(line.unit_system)) return;
    state.console.beep();
  }
}

void ask_line_name(ProgramState& state) {
  LineData& line = state.line;
  while (true) {
    line.line_name = ask_text(state, 5, 1, "What is the Line Name", line.line_name);
    if (line_name_accepted(line.line_name)) return;
    state.console.write(LINE_NAME_REFUSED);
    state.console.new_line();
  }
}

void ask_phase_count(ProgramState& state) {
  LineData& line = state.line;
  while (true) {
    line.phase_count = ask_number(state, 7, 6, "How Many Phases", line.phase_count);
    if (entry_range(RangedField::phase_count).accepts(line.phase_count)) return;
    state.console.write("Sorry, no more than 12 Phases.");
    state.console.new_line();
  }
}

void ask_shield_wire_count(ProgramState& state) {
  LineData& line = state.line;
  while (true) {
    line.shield_wire_count = ask_number(state, 9, 6, "How Many Overhead Ground Wires (0,1 or 2)",
                                        line.shield_wire_count);
    if (entry_range(RangedField::shield_wire_count).accepts(line.shield_wire_count)) return;
    state.console.beep();
  }
}

// A thunder-day level of 0 is derived from the thunder-hour level; the
// derived value shows the next time the screen is passed.
void ask_keraunic_level(ProgramState& state) {
  LineData& line = state.line;
  line.thunder_days = ask_number(
      state, 11, 6, "Thunder DAY Level (Enter 0 to use Thunder HOUR Level)", line.thunder_days);
  // A level typed directly ends the question here and leaves the stored thunder-hour level
  // untouched.
  if (line.thunder_days != 0) return;
  line.thunder_hours = ask_number(state, 12, 6, "Thunder HOUR Level", line.thunder_hours);
  // The day level is still 0 at this point, which is what asks for the derivation from the hours
  // just entered.
  line.thunder_days = entered_thunder_days(line.thunder_days, line.thunder_hours);
}

// With no shield wires the table is skipped, and positions stored earlier stay in the data set.
void ask_shield_wire_table(ProgramState& state) {
  LineData& line = state.line;
  if (line.shield_wire_count == 0) return;
  Console& con = state.console;
  con.locate(16, 1);
  con.write("For Each SHIELDWIRE, ENTER:");
  con.write(distance_unit_note(line.unit_system));
  con.new_line();
  con.locate(18, 1);
  con.write(" Distance From Centerline       Height Above Ground at Tower");
  con.new_line();
  // The cap keeps the loop inside the fixed tables, whose rows are used from index 1.
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int i = 1; i <= wires; ++i) {
    // The prompts are empty because the heading on row 18 names both columns. Wire 1 is asked on
    // row 19 and wire 2 on row 20, distance at column 10 and height at column 40.
    line.shield_wire_x[i] = ask_number(state, 18 + i, 10, "", line.shield_wire_x[i]);
    line.shield_wire_height[i] = ask_number(state, 18 + i, 40, "", line.shield_wire_height[i]);
  }
}

}  // namespace

// The order matters: the table needs the accepted unit system for its heading note and the
// accepted wire count for its number of rows. Choosing another unit system here converts none of
// the stored distances; they are offered again as plain numbers.
void entry_screen_general(ProgramState& state) {
  state.screen_title = " D A T A   E N T R Y / E D I T  # 1";
  draw_screen_frame(state);
  ask_unit_system(state);
  ask_line_name(state);
  ask_phase_count(state);
  ask_shield_wire_count(state);
  ask_keraunic_level(state);
  ask_shield_wire_table(state);
}

}  // namespace taven
