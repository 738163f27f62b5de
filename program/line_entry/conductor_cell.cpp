/*
 * Scales a position in the user's units to metres, then to rows and columns, and rounds it to a
 * screen cell; it keeps no state.
 */
#include "program/line_entry/conductor_cell.h"

#include <algorithm>
#include <cmath>

#include "linedata/line_data.h"

namespace taven {

namespace {

constexpr Extended CELL_LIMIT = 10000;

// Limits before the cast, since converting a floating value outside the range of int is undefined.
int whole_cell(Extended position) {
  return static_cast<int>(std::nearbyint(std::clamp(position, -CELL_LIMIT, CELL_LIMIT)));
}

}  // namespace

std::optional<ScreenCell> conductor_cell(Single unit_system, Single x, Single height) {
  if (unit_system == METRIC_UNITS) {
    return ScreenCell{whole_cell(23 - static_cast<Extended>(height) / 3),
                      whole_cell(39 + static_cast<Extended>(x))};
  }
  if (unit_system == ENGLISH_UNITS) {
    // A height of 98.4 ft gives 98.4 / 9.84 = 10 rows above ground, so row 13.
    return ScreenCell{whole_cell(23 - static_cast<Extended>(height) / 9.84L),
                      whole_cell(static_cast<Extended>(x) / 3.28L + 39)};
  }
  return std::nullopt;
}

}  // namespace taven
