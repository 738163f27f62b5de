// Step numbers of the final results: each statement that can fail carries
// its own number, which the termination message shows.
#pragma once

#include <span>

#include "core/error_words.h"

namespace taven::results_step {

inline constexpr int backflash_rate_mi = 6001;
inline constexpr int shielding_failure_rate_mi = 6003;
inline constexpr int total_km = 6004;
inline constexpr int total_mi = 6005;
inline constexpr int close_results_file = 6006;

// The words of these steps (docs/errors.md shows the same).
std::span<const StepWords> step_words();

}  // namespace taven::results_step
