// Shared data of the entry screen tests: key scripts and a line in English
// units with one shield wire and a conical tower.
#pragma once

#include <string>

#include "core/build_profile.h"
#include "linedata/line_data.h"

namespace taven::testing {

inline std::string enters(int n) {
  return std::string(static_cast<size_t>(n), '\r');
}

// Presses of Enter that walk the base case through each stage of the entry:
// screen 1 (5 fields and 2 shield wires), screen 2 (3 phases of 6), the
// location display (one key), screen 3 (count and 2 pairs), screen 4 (7
// fields), screen 5 (type, 5 waist dimensions, 10 footing values).
inline constexpr int BASE_SCREEN_1 = 9;
inline constexpr int BASE_SCREEN_2 = 18;
inline constexpr int DISPLAY = 1;
inline constexpr int BASE_SCREEN_3 = 5;
inline constexpr int BASE_SCREEN_4 = 7;
inline constexpr int BASE_SCREEN_5 = 16;
inline constexpr int BASE_ALL =
    BASE_SCREEN_1 + BASE_SCREEN_2 + DISPLAY + BASE_SCREEN_3 + BASE_SCREEN_4 + BASE_SCREEN_5;

inline LineData base_case() {
  LineData line;
  load_base_case(line, build_1_7().base_case_name);
  return line;
}

// Feet and inches; screen 1 has 5 fields and 1 shield wire (7 keys), screen
// 5 a conical tower (type, height, base diameter, 10 footing values: 13 keys).
inline LineData english_line() {
  LineData line = base_case();
  line.unit_system = 1;
  line.line_name = "345 kV Ridge Line";
  line.shield_wire_count = 1;
  line.thunder_days = 30;
  line.shield_wire_x[1] = 0;
  line.shield_wire_height[1] = 114.8f;
  const Single x[] = {0, -26.2f, 0, 26.2f};
  const Single h[] = {0, 82, 98.4f, 82};
  for (int i = 1; i <= 3; ++i) {
    line.phase_x[i] = x[i];
    line.phase_height[i] = h[i];
    line.insulation_length[i] = 9.5f;
    line.phase_voltage[i] = 345;
  }
  line.exposed_phase[2] = 3;
  line.nearest_shield[2] = 1;
  line.subconductor_count = 2;
  line.subconductor_spacing = 18;
  line.conductor_diameter = 1.165f;
  line.shield_wire_diameter = 0.375f;
  line.span_length = 1000;
  line.conductor_sag = 21.336f;
  line.shield_wire_sag = 13.716f;
  line.tower_type = 1;
  line.tower_height = 114.8f;
  line.tower_base_diameter = 22;
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    line.footing_percentile[k] = static_cast<Single>(5 * (11 - k));
  return line;
}

}  // namespace taven::testing
