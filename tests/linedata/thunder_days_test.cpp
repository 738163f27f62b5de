#include "linedata/thunder_days.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/shielding/lightning_formulas.h"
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

// A ground flash density's thunder-day level, (density / 0.04)^(1 / 1.25),
// is the extended-precision power of the stored density rounded once; the
// density it gives back is the calculation's own 0.04 days^1.25.
TEST(ThunderDaysFromFlashDensity, TheStoredLevelAndTheDensityItGivesBack) {
  struct Case {
    Single density;
    Single days;
    Single back;
  };
  const Case cases[] = {
      {0.04f, 1.0f, 0.04f},
      {0.5f, 7.54272032f, 0.5f},
      {1.1f, 14.1731424f, 1.1f},
      {2.5f, 27.3340511f, 2.5f},
      {4.0237875f, 40.0000038f, 4.0237875f},
      {6.2f, 56.5282249f, 6.2f},
      {10.0f, 82.861351f, 10.0f},
  };
  for (const Case& c : cases) {
    const Single days = thunder_days_from_flash_density(c.density, 1);
    EXPECT_EQ(days, c.days) << c.density;
    EXPECT_EQ(days,
              static_cast<Single>(powl(static_cast<long double>(c.density) / 0.04L, 1.0L / 1.25L)))
        << c.density;
    EXPECT_EQ(flash_density_from_thunder_days(days, 1), c.back) << c.density;
  }
}

TEST(ThunderDaysFromFlashDensity, TheDensityOfTwentyDaysGivesTwentyDays) {
  // 0.04 x 20^1.25 = 1.69179402..., stored as the single 1.69179404 (also
  // the single of the typed 1.691794), gives the single 20 itself.
  const Single density = static_cast<Single>(0.04L * powl(20.0L, 1.25L));
  EXPECT_EQ(density, 1.691794f);
  EXPECT_EQ(thunder_days_from_flash_density(density, 1), 20.0f);
  EXPECT_EQ(flash_density_from_thunder_days(20.0f, 1), density);
}

TEST(ThunderDaysFromFlashDensity, ANegativeDensityIsAnIllegalFunctionCall) {
  testing::expect_run_time_error(2004, error_code::illegal_function_call,
                                 [&] { thunder_days_from_flash_density(-1, 2004); });
  EXPECT_EQ(thunder_days_from_flash_density(0, 2004), 0.0f);
}

}  // namespace
}  // namespace taven
