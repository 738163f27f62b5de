/*
 * Reduces the line to one equivalent conductor and derives its tripout rate. The highest phase on
 * each side is picked first, and the two are averaged into one height and one insulation strength.
 * These pass through the shared lightning formulas in a fixed order, since the corona radius needs
 * voltage and height, the impedance needs the radii, and the critical current needs the impedance.
 * The intermediate values are kept in the returned structure along with the rate.
 */
#include "calculation/shielding/unshielded_line.h"

#include "calculation/shielding/lightning_formulas.h"
#include "calculation/shielding/steps.h"
#include "core/run_time_error.h"
#include "linedata/table_bounds.h"

namespace taven {

namespace step = shielding_step;

UnshieldedLine compute_unshielded_line(const LineData& line, const FormulaSwitches& formulas) {
  UnshieldedLine u;
  const int phases = rows_or_subscript_error(line.phase_count, MAX_PHASES, step::top_phases);
  for (int i = 1; i <= phases; ++i) {
    // The comparison is strict and starts from 0, so of two equally high phases the lower number
    // wins, and a phase at height 0 is not picked.
    if (line.phase_x[i] > 0 && line.phase_height[i] > u.right_phase_height) {
      u.right_phase_height = line.phase_height[i];
      u.right_phase = i;
    }
    // A phase exactly on the centreline counts as left, so no phase is considered for both sides.
    if (line.phase_x[i] <= 0 && line.phase_height[i] > u.left_phase_height) {
      u.left_phase_height = line.phase_height[i];
      u.left_phase = i;
    }
  }
  // A side without a phase counts with position, height and insulation 0,
  // whatever slot 0 of the tables holds.
  const auto x_of = [&](int i) { return i == 0 ? 0.0f : line.phase_x[i]; };
  const auto insulation_of = [&](int i) { return i == 0 ? 0.0f : line.insulation_length[i]; };

  // The divisor stays 2 when a side is empty and enters as 0. Heights of 18 m and 22 m give 20 m.
  const Extended mean_height = (ext(u.left_phase_height) + u.right_phase_height) * 0.5L;
  // Build 1.6 takes the sag into account here.
  u.top_phase_height =
      formulas.unshielded_sag_corrected
          ? store(mean_height - 2.0L / 3 * line.conductor_sag, step::top_phase_height)
          : store(mean_height, step::top_phase_height);
  // Cannot be negative, as the right position is above 0 or absent and the left one is at most 0:
  // 4 m and -5 m give 9 m.
  u.top_phase_separation =
      store(ext(x_of(u.right_phase)) - x_of(u.left_phase), step::top_phase_separation);
  const Single density =
      flash_density_from_thunder_days(line.thunder_days, step::unshielded_flash_density);
  const Single width =
      attraction_width(u.top_phase_height, formulas, step::unshielded_attraction_width);
  u.strokes_to_line = store(ext(density) / 10 * (ext(width) + u.top_phase_separation),
                            step::unshielded_strokes_to_line);
  const Single right_cfo =
      flashover_strength_6us(insulation_of(u.right_phase), step::unshielded_insulation_cfo);
  const Single left_cfo =
      flashover_strength_6us(insulation_of(u.left_phase), step::unshielded_insulation_cfo);
  // Insulation lengths of 2 m and 2.4 m give 1170 kV and 1404 kV, with a mean of 1287 kV.
  u.insulation_cfo = store((ext(right_cfo) + left_cfo) * 0.5L, step::unshielded_insulation_cfo);
  u.corona_radius =
      find_corona_radius(u.insulation_cfo, u.top_phase_height, step::unshielded_corona_radius,
                         step::unshielded_corona_not_settled);
  const BundleRadius bundle =
      bundle_radius(line.subconductor_count, line.conductor_diameter, line.subconductor_spacing,
                    step::unshielded_bundle_radius);
  u.bundle_radius = bundle.radius;
  u.bundle_count_assumed = bundle.count_assumed;
  // In a bundle the corona sheath adds to the bundle radius: 0.11 m and 0.08 m give 0.19 m.
  u.outer_radius = line.subconductor_count > 1 ? store(ext(u.corona_radius) + u.bundle_radius,
                                                       step::unshielded_outer_radius)
                                               : u.corona_radius;
  // The bundle radius without corona is the inner radius, also for a single conductor, where it is
  // half the diameter.
  u.surge_impedance = surge_impedance(u.top_phase_height, u.outer_radius, u.bundle_radius,
                                      step::unshielded_surge_impedance);
  u.critical_current =
      critical_current(u.insulation_cfo, u.surge_impedance, step::unshielded_critical_current);
  const Single probability = stroke_probability(u.critical_current, step::unshielded_probability);
  // No exposure width enters, because every collected stroke hits a phase. With 43.6 strokes and a
  // critical current of 6 kA, the probability is about 0.986 and the rate about 43.
  u.tripout_rate = store(ext(u.strokes_to_line) * probability, step::tripout_rate);
  return u;
}

}  // namespace taven
