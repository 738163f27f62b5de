// The conductor location display: the tower head in character cells, so the
// user can read which phases lie outermost next to the shield wires S1 and S2
// before choosing the exposed conductors on the next screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_format.h"
#include "linedata/line_data.h"
#include "linedata/table_bounds.h"
#include "program/line_entry/conductor_cell.h"
#include "program/line_entry/entry_screens.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

void draw_axes(Console& con) {
  for (int x = -30; x <= 30; x += 10) {
    con.locate(23, 40 + x);
    con.write("|");
    con.locate(22, 38 + x);
    con.write(free_format(static_cast<Single>(x)));
  }
  for (int y = 0; y <= 60; y += 10) {
    const int row = static_cast<int>(std::nearbyint(23 - static_cast<Extended>(y) / 3));
    con.locate(row, 40);
    con.write("-");
    con.write(free_format(static_cast<Single>(y)));
    con.write(" m");
  }
}

// Prints a label whose visible part (`mark_begin`, `mark_length` within the
// label: the digits of a phase number, all of "S1") belongs at `cell`. A
// conductor beyond the screen is drawn at the nearest border cell, its mark
// moved just far enough to lie wholly on the screen, so that every conductor
// stays in view and nothing wraps to the next row or scrolls the display.
// Blanks around the mark that fall off the screen are left out.
void draw_label(Console& con, ScreenCell cell, const std::string& label, int mark_begin,
                int mark_length) {
  const int row = std::clamp(cell.row, 1, SCREEN_ROWS);
  const int mark_col = std::clamp(cell.col + mark_begin, 1, SCREEN_COLS - mark_length + 1);
  const int first_col = mark_col - mark_begin;
  const int skip = std::max(0, 1 - first_col);
  const int last_col = std::min(first_col + static_cast<int>(label.size()) - 1, SCREEN_COLS);
  con.locate(row, first_col + skip);
  con.write(label.substr(skip, last_col - (first_col + skip) + 1));
}

void draw_conductors(ProgramState& state) {
  Console& con = state.console;
  const LineData& line = state.line;
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int i = 1; i <= wires; ++i) {
    const auto cell =
        conductor_cell(line.unit_system, line.shield_wire_x[i], line.shield_wire_height[i]);
    if (!cell) continue;
    draw_label(con, *cell, "S" + std::to_string(i), 0, 2);
  }
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    const auto cell = conductor_cell(line.unit_system, line.phase_x[i], line.phase_height[i]);
    if (!cell) continue;
    const std::string label = free_format(static_cast<Single>(i));  // blank, digits, blank
    draw_label(con, *cell, label, 1, static_cast<int>(label.size()) - 2);
  }
}

}  // namespace

void show_conductor_locations(ProgramState& state) {
  state.screen_title = " C O N D U C T O R  L O C A T I O N S ";
  draw_screen_frame(state);
  Console& con = state.console;
  // Later prints overwrite earlier ones: axes, shield wires, phases, notes.
  draw_axes(con);
  draw_conductors(state);
  con.locate(2, 5);
  con.write("Note the OUTER-MOST INDEX Values Near OHGW locations S1 and S2.");
  con.locate(3, 5);
  con.write("Hit Any Key to Continue.");
  con.wait_key();
}

}  // namespace taven
