/*
 * Fills a line data set with a ready-made metric case and converts a set's dimensions in place
 * between the two unit systems. Both conversions share one walk over the fields and differ only in
 * the operations they pass to it. Neither reads or changes unit_system, so the caller must know
 * which units the fields hold.
 */
#include "linedata/line_data.h"

#include <algorithm>
#include <cmath>

#include "linedata/table_bounds.h"

namespace taven {

void load_base_case(LineData& line, std::string_view base_case_name) {
  line.line_name = std::string(base_case_name);
  line.phase_count = 3;
  line.shield_wire_count = 2;
  // Gives x = -5, 0, 5 and angles 0, 120, 240.
  for (int i = 1; i <= 3; ++i) {
    line.phase_x[i] = static_cast<Single>(-10 + 5 * i);
    line.phase_height[i] = 35;
    line.insulation_length[i] = 3;
    line.phase_voltage[i] = 500;
    line.phase_angle[i] = static_cast<Single>(-120 + 120 * i);
    line.phase_kind[i] = "AC";
  }
  for (int i = 1; i <= 2; ++i) {
    line.shield_wire_x[i] = static_cast<Single>(-9 + 6 * i);
    line.shield_wire_height[i] = 40;
  }
  line.exposed_count = 2;
  // Pairs each outer phase with the shield wire on its side: phase 1 at x = -5 with wire 1 at -3,
  // phase 3 at 5 with wire 2 at 3.
  line.exposed_phase[1] = 1;
  line.nearest_shield[1] = 1;
  line.exposed_phase[2] = 3;
  line.nearest_shield[2] = 2;
  line.subconductor_count = 4;
  line.subconductor_spacing = 457;
  line.conductor_diameter = 30;
  // Exactly 0 is what entered_conductor_sag replaces by an estimate, 6.3 m for the 300 m span
  // below.
  line.conductor_sag = 0;
  line.shield_wire_diameter = 14;
  line.shield_wire_sag = 0;
  line.tower_type = WAIST_TOWER;
  line.tower_height = 40;
  line.tower_base_diameter = 8;
  line.mid_to_top = 20;
  line.tower_mid_width = 4;
  line.tower_top_diameter = 2;
  line.span_length = 300;
  line.thunder_days = 40;
  line.unit_system = METRIC_UNITS;
  // Falls from 100 at k = 1 to 10 at k = 10.
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    line.footing_percentile[k] = static_cast<Single>(110 - 10 * k);
}

namespace {

constexpr Extended FEET_PER_METRE = 3.28L;
constexpr Extended MM_PER_INCH = 25.4L;

// Works in Extended and rounds once, on storing.
void divide(Single& field, Extended factor) {
  field = static_cast<Single>(static_cast<Extended>(field) / factor);
}
void multiply(Single& field, Extended factor) {
  field = static_cast<Single>(static_cast<Extended>(field) * factor);
}

// Applies the length operation to every length and the small-dimension
// operation to the spacing and diameters, in the order of the data set.
template <typename LengthOp, typename SmallOp>
void convert(LineData& line, LengthOp length, SmallOp small) {
  // The cap keeps a count of 13 from indexing past slot 12.
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    length(line.phase_x[i]);
    length(line.phase_height[i]);
    length(line.insulation_length[i]);
  }
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int i = 1; i <= wires; ++i) {
    length(line.shield_wire_x[i]);
    length(line.shield_wire_height[i]);
  }
  small(line.subconductor_spacing);
  small(line.conductor_diameter);
  small(line.shield_wire_diameter);
  length(line.tower_height);
  length(line.tower_base_diameter);
  length(line.tower_mid_width);
  length(line.mid_to_top);
  length(line.tower_top_diameter);
  length(line.span_length);
  length(line.conductor_sag);
  length(line.shield_wire_sag);
}

}  // namespace

// 100 ft becomes about 30.488 m; a second call would divide again.
void to_metric_units(LineData& line) {
  convert(
      line, [](Single& f) { divide(f, FEET_PER_METRE); },
      [](Single& f) { multiply(f, MM_PER_INCH); });
}

// Both directions round, so a round trip may not restore a field's exact value.
void to_english_units(LineData& line) {
  convert(
      line, [](Single& f) { multiply(f, FEET_PER_METRE); },
      [](Single& f) { divide(f, MM_PER_INCH); });
}

}  // namespace taven
