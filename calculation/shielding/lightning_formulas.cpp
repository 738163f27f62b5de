/*
 * Works out each lightning formula in extended arithmetic and narrows the result to single
 * precision under the caller's step number, so a failure is reported against the calling
 * statement. The functions keep no state and chain through their results. An insulation strength
 * serves as the voltage for the corona radius, corona and bundle radii give the surge impedance,
 * and voltage and impedance give the critical current whose probability is then taken.
 */
#include "calculation/shielding/lightning_formulas.h"

#include <cmath>

#include "core/certified_power.h"
#include "core/run_time_error.h"

namespace taven {

Single flash_density_from_thunder_days(Single thunder_days, int step) {
  return stored_scaled_power(0.04L, thunder_days, 1.25L, step);
}

Single flashover_strength_2us(Single length, int step) {
  return store(ext(820) * length, step);
}

Single flashover_strength_6us(Single length, int step) {
  return store(ext(585) * length, step);
}

Single striking_distance(Single current, const FormulaSwitches& formulas, int step) {
  const Extended factor = formulas.striking_distance_factor_8 ? 8 : 10;
  return stored_scaled_power(factor, current, 0.65L, step);
}

Single attraction_width(Single height, const FormulaSwitches& formulas, int step) {
  // The two laws cross near 53 m. At 30 m this one gives about 163 m and the other about 216 m.
  if (formulas.attraction_width_4h109) return stored_scaled_power(4, height, 1.09L, step);
  return stored_scaled_power(28, height, 0.6L, step);
}

Single stroke_probability(Single stroke_current, int step) {
  return stored_reciprocal_of_one_plus_power(stroke_current, 31, 2.6L, step);
}

// Each step puts the previous radius back into the logarithm. With 1000 kV at 20 m the radius runs
// 0.2, 0.126, 0.116, 0.114 and settles.
Single find_corona_radius(Single voltage, Single height, int step, int not_settled_step,
                          int max_blocks) {
  Single radius = 0.2f;
  for (int block = 0; block < max_blocks; ++block) {
    Single change = 0;
    for (int i = 0; i < 6; ++i) {
      const Extended log_term = checked_log(checked_divide(2 * ext(height), radius, step), step);
      const Single next = store(checked_divide(voltage, 1500 * log_term, step), step);
      change = store(std::fabs(ext(next) - radius), step);
      radius = next;
    }
    // Only the sixth change of a block is tested, so at least six steps run even when the first
    // guess is already close.
    if (ext(change) <= 0.002L) return radius;
  }
  raise_error(not_settled_step, error_code::illegal_function_call);
}

BundleRadius bundle_radius(Single subconductor_count, Single conductor_diameter,
                           Single subconductor_spacing, int step) {
  const Extended d = conductor_diameter;
  const Extended s = subconductor_spacing;
  BundleRadius result;
  long n = to_whole(subconductor_count);
  if (n < 1 || n > 4) {
    result.count_assumed = true;
    n = 4;
  }
  switch (n) {
    case 1:
      result.radius = store(d / 2000, step);
      break;
    case 2:
      // The divisor 2000000 turns the diameter into a radius in metres and the spacing into
      // metres: 30 mm at 400 mm gives sqrt(0.006), about 0.077 m.
      result.radius = store(checked_sqrt((d / 2000000) * s, step), step);
      break;
    case 3:
      result.radius = store(checked_pow((d / 2000000000) * s * s, 1.0L / 3, step), step);
      break;
    default:
      // The square root of 2 comes from the diagonal of the square, s sqrt(2). The same 30 mm and
      // 400 mm give about 0.192 m.
      result.radius =
          stored_fourth_root((d * std::sqrt(2.0L) / 2000000000000.0L) * (s * s * s), step);
      break;
  }
  return result;
}

Single surge_impedance(Single height, Single outer_radius, Single inner_radius, int step) {
  const Extended two_h = 2 * ext(height);
  const Extended outer_log = checked_log(checked_divide(two_h, outer_radius, step), step);
  const Extended inner_log = checked_log(checked_divide(two_h, inner_radius, step), step);
  return store(60 * checked_sqrt(outer_log * inner_log, step), step);
}

Single critical_current(Single voltage, Single impedance, int step) {
  // The stroke current splits both ways along the conductor, so the voltage is I Z / 2. Kilovolts
  // over ohms give kA directly.
  return store(checked_divide(2 * ext(voltage), impedance, step), step);
}

Single degrees_cut_to_hundredths(Single radians, int step) {
  // Narrowing comes before the cut, so the cut acts on the single-precision degrees: 0.5 rad is
  // 28.6479 and becomes 28.64.
  const Single degrees = store(180 * ext(radians) / PI_APPROX, step);
  return cut_to_hundredths(degrees);
}

}  // namespace taven
