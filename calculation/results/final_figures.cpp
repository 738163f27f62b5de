/*
 * Turns the two computed rates into the final figures; the per-mile figures are floored one by one
 * before their total is added.
 */
#include "calculation/results/final_figures.h"

#include <cmath>

#include "calculation/results/steps.h"
#include "core/run_time_error.h"

namespace taven {

namespace {
// A rate per 100 km as a rate per 100 miles, cut down to hundredths.
Single per_100_miles(Single rate_km, int step) {
  // The floor acts on 161 x, so 1.5 gives 241.5, then 241 and finally 2.41.
  return store(std::floor(161 * static_cast<Extended>(rate_km)) / 100, step);
}
}  // namespace

FinalFigures final_figures(Single backflash_rate, Single shielding_failure_rate) {
  FinalFigures f;
  f.backflash_km = backflash_rate;
  f.backflash_mi = per_100_miles(backflash_rate, results_step::backflash_rate_mi);
  f.shielding_km = cut_to_hundredths(shielding_failure_rate);
  f.shielding_mi = per_100_miles(f.shielding_km, results_step::shielding_failure_rate_mi);
  f.total_km =
      store(static_cast<Extended>(f.shielding_km) + f.backflash_km, results_step::total_km);
  // Can fall below 1.61 times total_km: 0.5 and 0.5 give 0.80 + 0.80 = 1.60.
  f.total_mi =
      store(static_cast<Extended>(f.shielding_mi) + f.backflash_mi, results_step::total_mi);
  return f;
}

}  // namespace taven
