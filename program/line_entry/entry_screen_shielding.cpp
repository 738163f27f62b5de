// Entry screen 3: which phase conductors the shielding calculation examines,
// each with the shield wire closest to it.
#include "linedata/entry_rules.h"
#include "linedata/line_data.h"
#include "linedata/table_bounds.h"
#include "program/line_entry/entry_screens.h"
#include "program/screen_frame.h"

namespace taven {

void entry_screen_shielding(ProgramState& state) {
  state.screen_title = " D A T A   E N T R Y / E D I T  # 3";
  draw_screen_frame(state);
  Console& con = state.console;
  LineData& line = state.line;
  con.locate(3, 1);
  con.write("Shielding Evaluation: Select the highest, outer-most conductors.");
  con.locate(4, 1);
  con.write("At least one conductor should be checked on each side.");
  con.new_line();
  while (true) {
    // A refused count stays stored and is shown as the current value when the question returns, so
    // Enter alone is refused again.
    line.exposed_count =
        ask_number(state, 6, 1, "How many conductors should be checked", line.exposed_count);
    if (entry_range(RangedField::exposed_count).accepts(line.exposed_count)) break;
    con.beep();
  }
  // This heading goes wherever the accepted answer left the cursor, unlike the table rows below
  // it, which have fixed places.
  con.write(" INDEX of Exposed Conductor     INDEX of Closest Shield Wire");
  con.new_line();
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    // Pair k sits on row 7 + k, the first on row 8, and exposed_phase[k] and nearest_shield[k]
    // belong together under the same k.
    line.exposed_phase[k] = ask_number(state, 7 + k, 10, "", line.exposed_phase[k]);
    line.nearest_shield[k] = ask_number(state, 7 + k, 45, "", line.nearest_shield[k]);
  }
}

}  // namespace taven
