/*
 * Checks the conversion of thunder hours to thunder days at known points, zero included, and that
 * negative hours raise a run-time error carrying the step number given as the second argument.
 */
#include "shielding/thunder_days.h"

#include <gtest/gtest.h>

#include "shell/run_time_error.h"

namespace taven {
namespace {

TEST(ThunderDaysFromHours, SingleValuesOfTheExamples) {
  // The comparisons are exact in single precision, without a tolerance.
  EXPECT_EQ(thunder_days_from_hours(10, 1), 9.644217491f);
  EXPECT_EQ(thunder_days_from_hours(50, 1), 39.75215f);
  EXPECT_EQ(thunder_days_from_hours(100, 1), 73.15887451f);  // 73.15887 to seven digits
  EXPECT_EQ(thunder_days_from_hours(0, 1), 0.0f);
}

TEST(ThunderDaysFromHours, NegativeHoursAreAnIllegalFunctionCall) {
  try {
    thunder_days_from_hours(-1, 2123);
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), 2123);
    EXPECT_EQ(e.code(), error_code::illegal_function_call);
  }
}

}  // namespace
}  // namespace taven
