// Midspan sag estimates from the span length, for a sag entered as 0.
#pragma once

#include "core/numbers.h"

namespace taven {

// Phase conductor: S x 0.0014 x S / 20 in metres, S x 2.1336e-05 x S in feet
// (the metric coefficient times 0.3048 m per foot). An estimate too large for
// a Single raises the overflow error at `step`.
Single conductor_sag_estimate(Single span_length, bool in_feet, int step);

// Shield wire: S x 0.0009 x S / 20 in metres, S x 1.3716e-05 x S in feet.
Single shield_wire_sag_estimate(Single span_length, bool in_feet, int step);

}  // namespace taven
