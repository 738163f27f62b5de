/*
 * Turns counts and table numbers held as floating-point values into integers that are checked or
 * capped before the cast, so an oversized value never reaches it.
 */
#include "linedata/table_bounds.h"

#include <algorithm>
#include <cmath>

#include "core/run_time_error.h"

namespace taven {

int rows_capped_at_capacity(Single count, int capacity) {
  // Written as a negation so that a NaN count also gives no rows.
  if (!(count >= 1)) return 0;
  const Extended whole = std::floor(static_cast<Extended>(count));
  return static_cast<int>(std::min<Extended>(whole, capacity));
}

int rows_or_subscript_error(Single count, int capacity, int step) {
  if (!(count >= 1)) return 0;
  // With capacity 12, a count of 12.5 passes and gives 12 rows; 13 raises the error.
  if (count >= static_cast<Single>(capacity + 1))
    raise_error(step, error_code::subscript_out_of_range);
  return static_cast<int>(std::floor(count));
}

int rows_to_one_past_capacity(Single count, int capacity) {
  if (!(count >= 1)) return 0;
  return static_cast<int>(std::fmin(std::floor(count), static_cast<Single>(capacity) + 1.0f));
}

int table_index(Single number, int capacity, int step) {
  // Under the default rounding mode ties go to the even number, so 2.5 selects slot 2.
  const Extended nearest = std::rint(static_cast<Extended>(number));
  if (!(nearest >= 0 && nearest <= capacity)) raise_error(step, error_code::subscript_out_of_range);
  return static_cast<int>(nearest);
}

}  // namespace taven
