#include "linedata/thunder_days.h"

#include "core/run_time_error.h"

namespace taven {

namespace {

// The thunder-day level of a ground flash density given as its ratio to the
// density of one thunder day, 0.04: the ratio^(1 / 1.25), stored once.
Single thunder_days_from_density_ratio(Extended density_ratio, int step) {
  return store(checked_pow(density_ratio, 1.0L / 1.25L, step), step);
}

}  // namespace

Single thunder_days_from_hours(Single thunder_hours, int step) {
  const Extended density_ratio =
      0.054L * checked_pow(static_cast<Extended>(thunder_hours), 1.1L, step) / 0.04L;
  return thunder_days_from_density_ratio(density_ratio, step);
}

Single thunder_days_from_flash_density(Single flash_density, int step) {
  return thunder_days_from_density_ratio(static_cast<Extended>(flash_density) / 0.04L, step);
}

}  // namespace taven
