// The bounds of the line data set's tables (phases, shield wires, exposed
// conductors) as loops and indices use them. Tables run from slot 0 to their
// capacity; the three row counts differ in what a count beyond the capacity
// does, and each name says which.
#pragma once

#include "core/numbers.h"

namespace taven {

// Rows of a loop i = 1, 2, ... while i is not above `count` (none when the
// count is below 1, a fractional count its whole part) ...

// ... capped silently at the capacity: for showing, saving and editing a
// data set whatever its counts hold.
int rows_capped_at_capacity(Single count, int capacity);

// ... where a count past the capacity is error 9 (subscript out of range) at
// `step`: for a calculation that must not run on a damaged count.
int rows_or_subscript_error(Single count, int capacity, int step);

// ... capped at capacity + 1: the extra row is the one whose entry fails
// (error 9) when it is taken, after the rows before it have been shown.
int rows_to_one_past_capacity(Single count, int capacity);

// A table number held as a Single, as an index: the nearest whole number,
// which must lie in 0 .. capacity (otherwise error 9 at `step`).
int table_index(Single number, int capacity, int step);

}  // namespace taven
