/*
 * Turns table numbers and row counts held as Single into bounded ints, raising error 9 when they
 * pass the capacity.
 */
#include "shielding/table_index.h"

#include <cmath>

#include "shell/run_time_error.h"

namespace taven {

int table_index(Single number, int capacity, int step) {
  const Extended nearest = std::rint(static_cast<Extended>(number));
  // Written so that NaN fails too.
  if (!(nearest >= 0 && nearest <= capacity)) raise_error(step, error_code::subscript_out_of_range);
  return static_cast<int>(nearest);
}

int checked_rows(Single count, int capacity, int step) {
  if (!(count >= 1)) return 0;
  // With capacity 10, a count of 10.9 still gives 10 rows; 11 is an error.
  if (count >= static_cast<Single>(capacity + 1))
    raise_error(step, error_code::subscript_out_of_range);
  return static_cast<int>(std::floor(count));
}

}  // namespace taven
