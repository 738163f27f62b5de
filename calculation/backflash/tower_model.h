// The lumped tower model for one footing resistance: voltages per kA of
// stroke current at the tower top, the footing and each crossarm, the
// insulator voltages at 2 µs and 6 µs and the critical currents of the phases.
#pragma once

#include "calculation/backflash/surge_quantities.h"
#include "core/numbers.h"

namespace taven {

struct TowerWave {
  Single intrinsic_impedance{};   // Zi, seen by the stroke at the tower top, ohm
  Single tower_wave_impedance{};  // Zw, ohm
};

// footing_resistance R in ohms.
TowerWave tower_wave(const SurgeQuantities& q, Single footing_resistance);

struct TowerVoltages {
  Single damping_factor{};                  // ψ
  Single footing_factor{};                  // αR
  Single uncorrected_tower_top_voltage{};   // VT before the adjacent-tower correction, kV/kA
  Single span_reflection_correction{};      // ΔV, 0 for spans of 1 µs and more
  Single tower_top_voltage{};               // VT, kV/kA
  Single uncorrected_footing_voltage{};     // VR before the correction
  Single footing_voltage{};                 // VR
  PhaseValues crossarm_voltage{};           // VP
  PhaseValues insulator_voltage_2us{};      // VI2
  Single footing_voltage_6us{};             // RI
  Single footing_share{};                   // q
  Single span_reflection_correction_6us{};  // ΔV6
  PhaseValues insulator_voltage_6us{};      // VI6
  PhaseValues critical_current_2us{};       // kA
  PhaseValues critical_current_6us{};       // kA
  // The lower of the two (the 6 µs value when they are equal) and the
  // flashover voltage of that evaluation.
  PhaseValues critical_current{};
  PhaseValues governing_flashover_voltage{};
};

TowerVoltages tower_voltages(const SurgeQuantities& q, const FlashoverVoltages& flashover,
                             Single span_travel_time, const TowerWave& wave,
                             Single footing_resistance);

}  // namespace taven
