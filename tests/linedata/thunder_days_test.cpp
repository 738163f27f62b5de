/*
 * Checks thunder days computed from thunder hours by exact comparison, and that negative hours
 * raise a run-time error with the step number the caller passed.
 */
#include "linedata/thunder_days.h"

#include <gtest/gtest.h>

#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

TEST(ThunderDaysFromHours, SingleValuesOfTheExamples) {
  EXPECT_EQ(thunder_days_from_hours(10, 1), 9.644217491f);
  EXPECT_EQ(thunder_days_from_hours(50, 1), 39.75215f);
  EXPECT_EQ(thunder_days_from_hours(100, 1), 73.15887451f);  // 73.15887 to seven digits
  // Zero hours are valid and give exactly 0.
  EXPECT_EQ(thunder_days_from_hours(0, 1), 0.0f);
}

TEST(ThunderDaysFromHours, NegativeHoursAreAnIllegalFunctionCall) {
  testing::expect_run_time_error(2123, error_code::illegal_function_call,
                                 [&] { thunder_days_from_hours(-1, 2123); });
}

}  // namespace
}  // namespace taven
