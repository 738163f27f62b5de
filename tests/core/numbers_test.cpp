// Conversions of extended values to whole numbers.
#include "core/numbers.h"

#include <gtest/gtest.h>

namespace taven {
namespace {

TEST(ToWhole, NearestTiesToEvenAndHeldAtTheBounds) {
  EXPECT_EQ(to_whole(2.5L), 2);
  EXPECT_EQ(to_whole(3.5L), 4);
  EXPECT_EQ(to_whole(-2.5L), -2);
  EXPECT_EQ(to_whole(1e30L), 2147483648L);
  EXPECT_EQ(to_whole(-1e30L), -2147483648L);
}

}  // namespace
}  // namespace taven
