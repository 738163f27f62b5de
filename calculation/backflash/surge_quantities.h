// The quantities of the backflash model that do not depend on the footing
// resistance: insulation strength at 2 µs and 6 µs, the span travel time,
// the surge impedance of the shield wires with corona, the coupling factor of
// each phase, the tower's surge impedance and travel time, and the travel
// time from the tower top to each crossarm. Metres, µs, kV, ohms.
#pragma once

#include <array>

#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

using PhaseValues = std::array<Single, MAX_PHASES + 1>;  // slots 1 .. phase_count

// Travel time of a wave along one span at 0.9 times the speed of light.
Single span_travel_time(const LineData& line);

struct FlashoverVoltages {
  int phases = 0;
  PhaseValues at_2us{};  // kV: at the reflection time from the next tower
  PhaseValues at_6us{};  // kV: 585 kV/m
};

// Spans of at least 1 µs take the 2 µs strength at twice the travel time,
// (400 + 710 (2 Ts)^-0.75) kV/m; shorter spans (and every span in build 1.6)
// 820 kV/m.
FlashoverVoltages flashover_voltages(const LineData& line, Single span_travel_time,
                                     const FormulaSwitches& formulas);

struct TowerSurge {
  Single surge_impedance{};  // ohm
  Single travel_time{};      // µs
  // The sub-quantities of the tower models (those of the other types stay 0).
  Single base_radius{};            // conical: base diameter / 2
  Single first_path_impedance{};   // H-frame Z1
  Single first_path_time{};        // H-frame τ1
  Single second_path_impedance{};  // H-frame Z2
  Single second_path_time{};       // H-frame τ2
  Single mean_radius_ratio{};      // waist q
  Single half_angle{};             // waist x, radians
  Single cone_impedance{};         // waist Z before the factor sqrt(pi / 4)
};

// By tower type: 1 conical, 2 H-frame, 3 cylindrical, 4 waist; any other
// value (only a damaged file holds one) is error 5.
TowerSurge tower_surge(const LineData& line);

struct SurgeQuantities {
  Single corona_voltage{};  // 1.8 times phase 1's 2 µs strength, kV
  Single corona_radius{};   // of the shield wires, m
  Single sw_radius{};       // conductor radius of a shield wire, m
  Single sw_self_impedance{};
  Single sw_distance_sq{};                                             // two wires: d², m²
  Single sw_image_distance_sq{};                                       // two wires: D², m²
  Single sw_mutual_impedance{};                                        // two wires
  Single sw_impedance{};                                               // the shield-wire system
  std::array<PhaseValues, MAX_SHIELD_WIRES + 1> phase_sw_impedance{};  // [wire][phase]
  PhaseValues coupling_factor{};
  TowerSurge tower;
  PhaseValues crossarm_travel_time{};
};

// sw_tower_height: the mean shield-wire height at the tower.
SurgeQuantities surge_quantities(const LineData& line, Single sw_tower_height,
                                 const FlashoverVoltages& flashover);

}  // namespace taven
