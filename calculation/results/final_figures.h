// The figures of the final results: backflashover, shielding failure and
// total flashover rates per 100 km-years and per 100 mi-years.
#pragma once

#include "core/numbers.h"

namespace taven {

struct FinalFigures {
  Single backflash_km{};  // as computed, not cut
  Single backflash_mi{};  // floor(161 x) / 100
  Single shielding_km{};  // cut down to hundredths
  Single shielding_mi{};  // floor(161 x) / 100 of the cut value
  Single total_km{};      // cut shielding + uncut backflash
  Single total_mi{};      // sum of the two per-mile figures
};

// From the rates per 100 km-years (1.61 km to the mile).
FinalFigures final_figures(Single backflash_rate, Single shielding_failure_rate);

}  // namespace taven
