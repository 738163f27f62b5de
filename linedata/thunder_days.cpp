/*
 * Solves the density equality for days by raising the density ratio to 1/1.25: 10 hours give a
 * ratio near 17.0, hence about 9.6 days.
 */
#include "linedata/thunder_days.h"

#include "core/run_time_error.h"

namespace taven {

Single thunder_days_from_hours(Single thunder_hours, int step) {
  const Extended density_ratio =
      0.054L * checked_pow(static_cast<Extended>(thunder_hours), 1.1L, step) / 0.04L;
  return store(checked_pow(density_ratio, 1.0L / 1.25L, step), step);
}

}  // namespace taven
