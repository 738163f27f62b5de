// The backflashover rate of one footing resistance value and its share of
// the line's rate.
#pragma once

#include "calculation/backflash/surge_quantities.h"
#include "core/numbers.h"

namespace taven {

struct FootingRate {
  PhaseValues
      exceedance_probability{};  // of each phase's mean critical current; 0 when not positive
  Single strokes_to_towers{};    // 0.6 of the strokes to the line
  Single rate{};                 // cut to hundredths, per 100 km-years
};

// probability: percent by phase; average: the phases' mean critical currents.
FootingRate footing_value_rate(int phases, const PhaseValues& probability,
                               const PhaseValues& average_critical_current, Single strokes_to_line);

// The line's rate after one more footing value: rate + footing rate / 10.
Single add_footing_value_rate(Single backflash_rate, Single footing_rate);

}  // namespace taven
