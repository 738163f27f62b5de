// Entry screen 4: conductor bundle, diameters, span and sags.
#include "linedata/entry_rules.h"
#include "linedata/line_data.h"
#include "program/line_entry/entry_screens.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

void print_unit_line(Console& con, int row, std::string_view english, std::string_view metric,
                     Single unit_system) {
  con.locate(row, 1);
  if (unit_system == ENGLISH_UNITS) con.write(english);
  if (unit_system == METRIC_UNITS) con.write(metric);
  con.new_line();
}

}  // namespace

void entry_screen_bundle(ProgramState& state) {
  state.screen_title = " D A T A   E N T R Y / E D I T  # 4";
  draw_screen_frame(state);
  Console& con = state.console;
  LineData& line = state.line;

  // A bundle has 1 to 4 subconductors; anything else is asked again at once.
  do {
    line.subconductor_count =
        ask_number(state, 3, 1, "ENTER: Number of SUBCONDUCTORS in each Bundled Conductor (1-4)",
                   line.subconductor_count);
  } while (!entry_range(RangedField::subconductor_count).accepts(line.subconductor_count));

  print_unit_line(con, 5, "Use INCHES for the following three dimesions:",
                  "Use MILLIMETRES for the following three dimesions:", line.unit_system);
  line.subconductor_spacing =
      ask_number(state, 7, 9, "Subconductor SPACING", line.subconductor_spacing);
  line.conductor_diameter = ask_number(state, 9, 9, "Conductor DIAMETER", line.conductor_diameter);
  line.shield_wire_diameter = ask_number(state, 11, 9, "OHGW DIAMETER", line.shield_wire_diameter);

  print_unit_line(con, 13, "Use FEET for the following three dimesions:",
                  "Use METRES for the following three dimesions:", line.unit_system);
  line.span_length = ask_number(state, 15, 9, "Average SPAN Length", line.span_length);

  // A sag left at 0 is replaced by its estimate, silently: the estimate shows
  // as the current value the next time the screen is passed.
  line.conductor_sag =
      ask_number(state, 17, 9, "Conductor Midspan SAG (Enter 0 for our guess)", line.conductor_sag);
  line.conductor_sag =
      entered_conductor_sag(line.conductor_sag, line.span_length, line.unit_system);
  line.shield_wire_sag =
      ask_number(state, 19, 9, "Overhead Groundwire Midspan SAG (Enter 0 for our guess)",
                 line.shield_wire_sag);
  line.shield_wire_sag =
      entered_shield_wire_sag(line.shield_wire_sag, line.span_length, line.unit_system);
}

}  // namespace taven
