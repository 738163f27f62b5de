// Step numbers of the data entry: each statement that can fail carries its
// own number, which the termination message shows. docs/errors.md lists them.
#pragma once

#include <span>

#include "core/error_words.h"

namespace taven::entry_step {

inline constexpr int thunder_days_from_hours = 2001;   // negative thunder hours
inline constexpr int conductor_sag_estimate = 2002;    // span too long for a Single
inline constexpr int shield_wire_sag_estimate = 2003;  // span too long for a Single
// A route section's thunder-day level from its ground flash density.
inline constexpr int thunder_days_from_flash_density = 2004;  // a negative density

// The words of these steps (docs/errors.md shows the same).
std::span<const StepWords> step_words();

}  // namespace taven::entry_step
