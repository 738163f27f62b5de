// Entry screen 5: tower type, the dimensions that the type needs, and the
// footing resistance distribution.
#include "core/number_format.h"
#include "linedata/entry_rules.h"
#include "linedata/line_data.h"
#include "program/line_entry/entry_screens.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

// The field is written twice: first the answer, then what entered_tower_width makes of it. A width
// kept with Enter takes the same path, so the rule is applied again to its own earlier result.
void ask_width(ProgramState& state, int row, std::string_view prompt, Single& field) {
  field = ask_number(state, row, 5, prompt, field);
  field = entered_tower_width(field, state.line.unit_system);
}

// Type 1 asks height and base, type 2 height, downlead diameter and separation, type 3 height and
// midsection width, type 4 all five. Fields that a type skips keep their stored values.
void ask_tower_dimensions(ProgramState& state) {
  LineData& line = state.line;
  const Single type = line.tower_type;
  line.tower_height = ask_number(state, 6, 5, "Tower HEIGHT", line.tower_height);
  if (type != CYLINDRICAL_TOWER) {
    // For an H-frame tower_base_diameter holds the downlead diameter, and tower_mid_width below
    // holds the downlead separation.
    ask_width(state, 7, type == H_FRAME_TOWER ? "Downlead DIAMETER:" : "Tower BASE DIAMETER",
              line.tower_base_diameter);
  }
  if (type != CONICAL_TOWER) {
    ask_width(state, 8, type == H_FRAME_TOWER ? "Downlead SEPARATION" : "Tower Midsection WIDTH",
              line.tower_mid_width);
  }
  if (type >= WAIST_TOWER) {
    ask_width(state, 9, "Tower-Top DIAMETER", line.tower_top_diameter);
    line.mid_to_top = ask_number(state, 10, 5, "DISTANCE from Middle to Top", line.mid_to_top);
  }
}

// Asked from the resistance that all towers exceed (100 %, row 14) down to
// the one that 10 % exceed (row 23).
void ask_footing_distribution(ProgramState& state) {
  Console& con = state.console;
  con.locate(12, 1);
  con.write("ENTER: Tower Footing Resistance DISTRIBUTION:");
  con.new_line();
  con.locate(13, 1);
  con.write(" % of Values GREATER THAN Footing Resistance (ohms)");
  con.new_line();
  for (int k = FOOTING_VALUES; k >= 1; --k) {
    // Slot k holds the resistance that 10 * k percent of the values exceed, so counting down fills
    // the screen from top to bottom: k = 3 is the 30 % line on row 21.
    const int row = 24 - k;
    con.locate(row, 4);
    con.write(free_format(static_cast<Single>(10 * k)));
    con.write("%  >");
    con.new_line();
    state.line.footing_percentile[k] =
        ask_number(state, row, 35, "", state.line.footing_percentile[k]);
  }
}

}  // namespace

void entry_screen_tower(ProgramState& state) {
  state.screen_title = " D A T A   E N T R Y / E D I T  # 5";
  draw_screen_frame(state);
  Console& con = state.console;
  LineData& line = state.line;
  // The type has to pass before the dimensions are asked, because it decides which of them are
  // asked and how they are worded.
  while (true) {
    line.tower_type = ask_number(
        state, 3, 1, "Tower Type (1=Conical,2=H-Frame,3=Cylindrical,4=Waist):", line.tower_type);
    if (entry_range(RangedField::tower_type).accepts(line.tower_type)) break;
    con.beep();
  }
  con.locate(5, 1);
  con.write("ENTER: Tower Dimensions");
  con.write(distance_unit_note(line.unit_system));
  con.new_line();
  ask_tower_dimensions(state);
  ask_footing_distribution(state);
}

}  // namespace taven
