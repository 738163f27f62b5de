// Whole numbers of extended values, and the cut to hundredths: floor(100 x) /
// 100 rounded down towards minus infinity, and its double-precision form with
// the bits of the extended one.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "core/cut_reference.h"

namespace taven {
namespace {

TEST(ToWhole, NearestTiesToEvenAndHeldAtTheBounds) {
  EXPECT_EQ(to_whole(2.5L), 2);
  EXPECT_EQ(to_whole(3.5L), 4);
  EXPECT_EQ(to_whole(-2.5L), -2);
  EXPECT_EQ(to_whole(1e30L), 2147483648L);
  EXPECT_EQ(to_whole(-1e30L), -2147483648L);
}

TEST(CutToHundredths, RoundsDownToHundredths) {
  const struct {
    Single x;
    Single cut;
  } cases[] = {{87.278f, 87.27f}, {-0.1475f, -0.15f}, {0.29f, 0.28f}, {0.3f, 0.3f},
               {2.0f, 2.0f},      {-2.0f, -2.0f},     {0.0f, 0.0f},   {0.009f, 0.0f},
               {-0.001f, -0.01f}, {1e30f, 1e30f}};
  for (const auto& c : cases) EXPECT_EQ(cut_to_hundredths(c.x), c.cut) << c.x;
}

// Every 61st bit pattern of a single (every one is compared by
// verify_fast_power), and the awkward ones: zeros, denormals, the largest
// values, infinities and NaN.
TEST(CutToHundredths, SameBitsAsInExtendedPrecision) {
  const auto same_bits = [](Single x) {
    return std::bit_cast<uint32_t>(cut_to_hundredths(x)) ==
           std::bit_cast<uint32_t>(testing::extended_cut_to_hundredths(x));
  };
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 61) {
    const auto x = std::bit_cast<Single>(static_cast<uint32_t>(bits));
    ASSERT_TRUE(same_bits(x)) << std::hexfloat << x;
  }
  for (Single x :
       {0.0f, -0.0f, FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN, FLT_MAX, -FLT_MAX,
        std::numeric_limits<Single>::infinity(), -std::numeric_limits<Single>::infinity(),
        std::numeric_limits<Single>::quiet_NaN()})
    EXPECT_TRUE(same_bits(x)) << std::hexfloat << x;
}

}  // namespace
}  // namespace taven
