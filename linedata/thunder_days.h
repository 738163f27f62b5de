// Keraunic level from thunder hours: the thunder-day level whose ground flash
// density, 0.04 days^1.25, equals the one from thunder hours, 0.054 hours^1.1.
#pragma once

#include "core/numbers.h"

namespace taven {

// Raises a run-time error at `step` when the hours give no value (negative).
Single thunder_days_from_hours(Single thunder_hours, int step);

}  // namespace taven
