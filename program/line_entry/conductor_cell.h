// Where a conductor stands on the conductor location display: one column per
// metre with the centreline in column 40, three metres per row with ground
// level on row 23.
#pragma once

#include <optional>

#include "core/numbers.h"

namespace taven {

struct ScreenCell {
  int row;
  int col;
  bool operator==(const ScreenCell&) const = default;
};

// The cell at which a conductor's label starts, from its horizontal distance
// and height in the user's units: metric row round(23 - h / 3), column
// round(39 + x); English (feet, 3.28 ft per metre) row round(23 - h / 9.84),
// column round(x / 3.28 + 39); ties to even. The cell may lie off the screen;
// it is limited to +-10000 so that it always fits an int. No cell for a unit
// system other than 1 or 2.
std::optional<ScreenCell> conductor_cell(Single unit_system, Single x, Single height);

}  // namespace taven
