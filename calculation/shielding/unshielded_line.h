// Tripout rate of a line without shield wires: every stroke to the line ends
// on a phase conductor; the strokes are collected by the highest phase on
// each side of the centreline.
#pragma once

#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

struct UnshieldedLine {
  // The highest phase with a positive position, and the highest at or left
  // of the centreline; 0 (position, height and insulation 0) when that side
  // has none.
  int right_phase = 0;
  Single right_phase_height{};
  int left_phase = 0;
  Single left_phase_height{};
  Single top_phase_height{};      // m
  Single top_phase_separation{};  // m
  Single strokes_to_line{};       // strokes per 100 km per year
  Single insulation_cfo{};        // kV, mean of the two phases at 6 µs
  Single corona_radius{};
  Single bundle_radius{};
  bool bundle_count_assumed = false;  // the bundle-radius warning is due
  Single outer_radius{};
  Single surge_impedance{};
  Single critical_current{};  // kA
  Single tripout_rate{};      // flashovers per 100 km per year
};

UnshieldedLine compute_unshielded_line(const LineData& line, const FormulaSwitches& formulas);

}  // namespace taven
