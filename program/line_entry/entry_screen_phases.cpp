// Entry screen 2: the phase table, one row per phase, then the conductor
// location display.
#include "linedata/entry_rules.h"
#include "linedata/line_data.h"
#include "linedata/table_bounds.h"
#include "program/line_entry/entry_screens.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

// Phase 1 is asked on row 9 and phase 12 on row 20. Every answer is stored at once, so an error
// part-way through a row leaves its earlier fields changed.
void ask_phase_row(ProgramState& state, int i) {
  LineData& line = state.line;
  const int row = 8 + i;
  line.phase_x[i] = ask_number(state, row, 3, "", line.phase_x[i]);
  line.phase_height[i] = ask_number(state, row, 17, "", line.phase_height[i]);
  line.insulation_length[i] = ask_number(state, row, 30, "", line.insulation_length[i]);
  line.phase_voltage[i] = ask_number(state, row, 40, "", line.phase_voltage[i]);
  line.phase_angle[i] = ask_number(state, row, 49, "", line.phase_angle[i]);
  line.phase_kind[i] = ask_text(state, row, 58, "", line.phase_kind[i]);
  // The kind is stored as typed, then replaced by what entered_phase_kind makes of it; a kind kept
  // with Enter goes through it too.
  line.phase_kind[i] = entered_phase_kind(line.phase_kind[i]);
}

}  // namespace

void entry_screen_phases(ProgramState& state) {
  state.screen_title = " D A T A   E N T R Y / E D I T  # 2";
  draw_screen_frame(state);
  Console& con = state.console;
  // No position is set here: the text starts at row 2, column 1, where draw_screen_frame leaves
  // the cursor.
  con.write("For each PHASE, ENTER:");
  con.write(distance_unit_note(state.line.unit_system));
  con.new_line();
  static constexpr const char* heads[] = {
      " Distance    Conductor    Insulation    Phase    Phase     AC",
      "   From        Height      Striking    Voltage   Angle     or",
      "Centerline                 Distance      (kV)    (deg)     DC"};
  int row = 5;
  for (const char* head : heads) {
    con.locate(row++, 1);
    con.write(head);
    con.new_line();
  }
  // The loop runs on the capped count rather than the typed one, since i indexes tables of fixed
  // size.
  const int phases = rows_capped_at_capacity(state.line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) ask_phase_row(state, i);
  show_conductor_locations(state);
}

}  // namespace taven
