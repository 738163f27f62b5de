// Keraunic level from thunder hours or from a ground flash density: the
// thunder-day level whose ground flash density, 0.04 days^1.25, equals the
// one from thunder hours, 0.054 hours^1.1, or the density given. Either is
// stored as the entry screen stores the thunder-day level it derives.
#pragma once

#include "core/numbers.h"

namespace taven {

// Raises a run-time error at `step` when the hours give no value (negative).
Single thunder_days_from_hours(Single thunder_hours, int step);

// (density / 0.04)^(1 / 1.25), flashes per km² and year in, thunder days per
// year out. Raises a run-time error at `step` for a negative density.
Single thunder_days_from_flash_density(Single flash_density, int step);

}  // namespace taven
