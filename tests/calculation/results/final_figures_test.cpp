// The figures of the final results.
#include "calculation/results/final_figures.h"

#include <gtest/gtest.h>

namespace taven {
namespace {

// Checks how the two rates become the final figures. Backflash per km stays uncut, while shielding
// is cut to hundredths first; mile figures are 1.61 times the km ones, cut again, and the totals
// add the parts.
TEST(FinalFigures, StatedExamples) {
  struct Case {
    Single backflash;
    Single shielding;
    Single backflash_mi;
    Single shielding_km;
    Single shielding_mi;
    Single total_mi;
  } cases[] = {
      {0.5f, 0.653f, 0.80f, 0.65f, 1.04f, 1.84f},
      {0.98765f, 1.23456f, 1.59f, 1.23f, 1.98f, 3.57f},
      {0, 93.23999786f, 0, 93.23f, 150.10f, 150.10f},
  };
  // First row: 0.653 is cut to 0.65, then 0.65 x 1.61 = 1.0465 to 1.04; starting from 0.653 would
  // give 1.05.
  for (const Case& c : cases) {
    const FinalFigures f = final_figures(c.backflash, c.shielding);
    EXPECT_EQ(f.backflash_km, c.backflash);
    EXPECT_FLOAT_EQ(f.backflash_mi, c.backflash_mi);
    EXPECT_FLOAT_EQ(f.shielding_km, c.shielding_km);
    EXPECT_FLOAT_EQ(f.shielding_mi, c.shielding_mi);
    EXPECT_FLOAT_EQ(f.total_km, c.shielding_km + c.backflash);
    EXPECT_FLOAT_EQ(f.total_mi, c.total_mi);
  }
  // 93.24 held in single precision lies just below 93.24.
  EXPECT_EQ(93.24f, 93.23999786f);
  EXPECT_EQ(final_figures(0, 93.24f).shielding_km, 93.23f);
}

}  // namespace
}  // namespace taven
