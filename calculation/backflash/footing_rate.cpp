/*
 * Sums over the phases the strokes to towers that exceed each phase's mean critical current,
 * weighted by the phase's percentage, and adds a tenth of the result to the line's running rate.
 */
#include "calculation/backflash/footing_rate.h"

#include "calculation/backflash/steps.h"
#include "calculation/shielding/lightning_formulas.h"
#include "core/run_time_error.h"

namespace taven {

namespace step = backflash_step;

FootingRate footing_value_rate(int phases, const PhaseValues& probability,
                               const PhaseValues& average_critical_current,
                               Single strokes_to_line) {
  FootingRate f;
  for (int j = 1; j <= phases; ++j) {
    // A current of zero or less never reaches the formula; its phase adds nothing to the rate.
    f.exceedance_probability[j] =
        average_critical_current[j] > 0
            ? stroke_probability(average_critical_current[j], step::exceedance_probability)
            : 0.0f;
  }
  f.strokes_to_towers =
      store(0.6L * static_cast<Extended>(strokes_to_line), step::strokes_to_towers);
  Single rate = 0;
  for (int j = 1; j <= phases; ++j) {
    // With 60 strokes to towers, 50 percent and an exceedance of 0.2, a phase adds 6. The sum is
    // rounded to a single after each phase.
    rate = store(static_cast<Extended>(rate) + static_cast<Extended>(probability[j]) *
                                                   f.strokes_to_towers *
                                                   f.exceedance_probability[j] / 100,
                 step::footing_value_rate);
  }
  f.rate = cut_to_hundredths(rate);
  return f;
}

Single add_footing_value_rate(Single backflash_rate, Single footing_rate) {
  return store(static_cast<Extended>(backflash_rate) + static_cast<Extended>(footing_rate) / 10,
               step::backflash_rate);
}

}  // namespace taven
