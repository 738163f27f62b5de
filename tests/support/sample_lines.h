// Lines used by the tests and the benchmarks.
#pragma once

#include "core/build_profile.h"
#include "linedata/line_data.h"

namespace taven::testing {

// The base case with the sags of the worked examples, 6.3 m and 4.05 m.
inline LineData base_case_with_sags(const BuildProfile& build) {
  LineData line;
  load_base_case(line, build.base_case_name);
  line.conductor_sag = 6.3f;
  line.shield_wire_sag = 4.05f;
  return line;
}

// A 12-phase line with two shield wires: two circuits of six phases on
// two levels, 345 kV.
inline LineData twelve_phase_line(const BuildProfile& build) {
  LineData line = base_case_with_sags(build);
  line.phase_count = 12;
  const Single xs[] = {-12, -8, -4, 4, 8, 12};
  for (int i = 1; i <= 12; ++i) {
    line.phase_x[i] = xs[(i - 1) % 6];
    line.phase_height[i] = i <= 6 ? 36.0f : 28.0f;
    line.insulation_length[i] = 2.5f;
    line.phase_voltage[i] = 345;
    line.phase_angle[i] = static_cast<Single>(120 * ((i - 1) % 3));
    line.phase_kind[i] = "AC";
  }
  line.shield_wire_x[1] = -6;
  line.shield_wire_x[2] = 6;
  line.shield_wire_height[1] = 44;
  line.shield_wire_height[2] = 44;
  line.exposed_count = 2;
  line.exposed_phase[1] = 1;
  line.nearest_shield[1] = 1;
  line.exposed_phase[2] = 6;
  line.nearest_shield[2] = 2;
  line.tower_height = 44;
  return line;
}

}  // namespace taven::testing
