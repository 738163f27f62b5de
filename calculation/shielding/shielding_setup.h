// The quantities of the shielding procedure around the per-conductor
// evaluation: shield-wire heights, ground flash density, strokes to the line,
// the data of each exposed conductor and the BETA guess.
#pragma once

#include "calculation/shielding/exposed_conductor.h"
#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

struct ShieldWireGeometry {
  Single sw_tower_height{};       // mean shield-wire height at the tower, m
  Single sw_avg_height{};         // less 2/3 of the shield-wire sag, m
  Single ground_flash_density{};  // flashes per km² per year
  Single separation{};            // |x1 - x2| for two shield wires, else 0, m
  Single strokes_to_line{};       // strokes per 100 km per year
};

// For a line with shield wires. A shield-wire count beyond the table is
// error 9.
ShieldWireGeometry shield_wire_geometry(const LineData& line, const FormulaSwitches& formulas);

// The data of exposed conductor k (from 1), without beta: its phase and
// shield-wire numbers (nearest whole numbers; outside the phase table 0..12,
// the shield-wire table 0..2 or the list 1..4 is error 9), its insulation
// strength at 6 µs and its sag-corrected height.
ExposedConductorInput exposed_conductor_input(const LineData& line, int k,
                                              const ShieldWireGeometry& geometry);

// The guess offered in the BETA dialog: 22 / hc, limited to 0.6 .. 0.9.
Single beta_guess(Single conductor_avg_height);

}  // namespace taven
