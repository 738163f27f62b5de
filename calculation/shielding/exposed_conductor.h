// Electrogeometric exposure of one phase conductor behind its nearest shield
// wire: critical current and striking distance, required and actual shield
// angle, exposure width and the conductor's share of the shielding failure
// flashover rate.
#pragma once

#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

struct ExposedConductorInput {
  int conductor = 0;              // phase number
  int shield = 0;                 // nearest shield wire number
  Single conductor_avg_height{};  // hc, m: height at the tower less 2/3 of the sag
  Single sw_avg_height{};         // hs, m: mean shield-wire height less 2/3 of the sag
  Single insulation_cfo{};        // V, kV: 585 kV per metre of insulation
  Single beta{};                  // striking distance to ground / to a wire
  Single ground_flash_density{};  // Ng, flashes per km² per year
};

struct ConductorExposure {
  bool bundle_count_assumed = false;  // the bundle-radius warning is due
  // False when a striking arc does not reach the ground line (A or B not
  // positive): the geometry needs a hand calculation, nothing below is set.
  bool treated = false;

  Single corona_radius{};
  Single bundle_radius{};
  Single outer_radius{};
  Single surge_impedance{};
  Single critical_current{};        // Ic, kA
  Single striking_distance{};       // rc, m
  Single conductor_reach_sq{};      // A, m²
  Single shield_reach_sq{};         // B, m²
  Single reach_difference{};        // X, m
  Single required_shield_angle{};   // θ, radians
  Single shield_tangent{};          // t, unsigned
  Single actual_shield_angle{};     // α, radians
  Single required_angle_degrees{};  // cut to hundredths
  Single actual_angle_degrees{};    // cut to hundredths

  bool exposed = false;                // α > θ and α > 0
  Single conductor_shield_distance{};  // a, m
  Single distance_ratio{};             // u
  Single exposure_angle{};             // ω, radians
  Single ground_ratio{};               // v
  Single exposure_width{};             // Dc, m
  Single midpoint_height{};            // y0, m
  Single max_striking_distance{};      // rgm, m
  Single max_current{};                // Imax, kA
  Single probability_at_critical{};    // P(Ic)
  Single probability_at_max{};         // P(Imax)
  Single contribution{};               // flashovers per 100 km per year; 0 when not exposed
};

ConductorExposure evaluate_exposed_conductor(const ExposedConductorInput& input,
                                             const LineData& line, const FormulaSwitches& formulas);

}  // namespace taven
