// Entry screen 4: conductor bundle, diameters, span and sags.
#include "linedata/line_data.h"
#include "linedata/sag_estimate.h"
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
  } while (line.subconductor_count < 1 || line.subconductor_count > 4);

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
  const bool known_units = line.unit_system == ENGLISH_UNITS || line.unit_system == METRIC_UNITS;
  const bool in_feet = line.unit_system == ENGLISH_UNITS;
  line.conductor_sag =
      ask_number(state, 17, 9, "Conductor Midspan SAG (Enter 0 for our guess)", line.conductor_sag);
  if (line.conductor_sag == 0 && known_units) {
    line.conductor_sag =
        conductor_sag_estimate(line.span_length, in_feet, entry_step::conductor_sag_estimate);
  }
  line.shield_wire_sag =
      ask_number(state, 19, 9, "Overhead Groundwire Midspan SAG (Enter 0 for our guess)",
                 line.shield_wire_sag);
  if (line.shield_wire_sag == 0 && known_units) {
    line.shield_wire_sag =
        shield_wire_sag_estimate(line.span_length, in_feet, entry_step::shield_wire_sag_estimate);
  }
}

}  // namespace taven
