// Table numbers and counts of the line data set used as indices by the
// calculations. Tables run from slot 0 to their capacity; a number or a row
// outside that range is error 9, subscript out of range.
#pragma once

#include "shell/numbers.h"

namespace taven {

// A table number held as a Single, as an index: the nearest whole number,
// which must lie in 0 .. capacity.
int table_index(Single number, int capacity, int step);

// Rows of a loop i = 1, 2, ... while i is not above `count` (none when the
// count is below 1). A count that reaches past the table's capacity is
// error 9 at `step`.
int checked_rows(Single count, int capacity, int step);

}  // namespace taven
