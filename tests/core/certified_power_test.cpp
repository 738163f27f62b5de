// The certified fast powers give the bits of the extended-precision powers:
// a sample of every range the calculation uses (the whole ranges are checked
// by the verification program), the ends of the ranges, inputs next to
// powers of two, and the inputs whose errors the fallback must raise.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <random>

#include "core/power_cases.h"

namespace taven {
namespace {

using testing::PowerCase;

std::vector<Single> sample_inputs(const PowerCase& c, int count) {
  const auto low = std::bit_cast<uint32_t>(c.low);
  const auto high = std::bit_cast<uint32_t>(c.high);
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> bits(low, high);
  std::vector<Single> inputs;
  for (int n = 0; n < count; ++n) inputs.push_back(std::bit_cast<Single>(bits(random)));
  // Both ends, and either side of every power of two in the range.
  for (Single x = c.low; x <= c.high; x *= 2) {
    inputs.push_back(x);
    inputs.push_back(std::nextafter(x, 0.0f));
    inputs.push_back(std::nextafter(x, FLT_MAX));
  }
  // Whole and round values, as line data files hold them.
  for (int v = 1; v <= 2000; ++v) {
    inputs.push_back(static_cast<Single>(v));
    inputs.push_back(static_cast<Single>(v) / 10);
  }
  return inputs;
}

TEST(CertifiedPower, EqualsTheExtendedPowerOverEachRange) {
  for (const PowerCase& c : testing::power_cases()) {
    int certified = 0;
    int checked = 0;
    for (Single x : sample_inputs(c, 40000)) {
      const std::optional<Single> reference = testing::extended_power(c, x);
      ASSERT_TRUE(reference) << c.name << " x=" << x;
      const std::optional<Single> fast = testing::certified_only(c, x);
      if (fast) {
        ++certified;
        ASSERT_EQ(std::bit_cast<uint32_t>(*fast), std::bit_cast<uint32_t>(*reference))
            << c.name << " x=" << x;
      }
      const std::optional<Single> calculated = testing::calculated_power(c, x);
      ASSERT_TRUE(calculated);
      ASSERT_EQ(std::bit_cast<uint32_t>(*calculated), std::bit_cast<uint32_t>(*reference))
          << c.name << " x=" << x;
      ++checked;
    }
    // The fast form must actually be the one taken nearly always.
    EXPECT_GT(certified, checked - checked / 1000) << c.name;
  }
}

TEST(CertifiedPower, FourthRootEqualsTheExtendedPower) {
  std::mt19937 random(777);
  std::uniform_real_distribution<double> log_diameter(-2, 8);
  std::uniform_real_distribution<double> log_spacing(2, 14);
  int certified = 0;
  for (int n = 0; n < 100000; ++n) {
    const auto d = static_cast<Single>(std::exp2(log_diameter(random)));
    const auto s = static_cast<Single>(std::exp2(log_spacing(random)));
    const Extended x = testing::four_bundle_base(d, s);
    const std::optional<Single> reference = testing::extended_fourth_root(x);
    const std::optional<Single> fast = certified_power::try_fourth_root(x);
    ASSERT_TRUE(reference);
    if (fast) {
      ++certified;
      ASSERT_EQ(std::bit_cast<uint32_t>(*fast), std::bit_cast<uint32_t>(*reference))
          << "d=" << d << " s=" << s;
    }
    ASSERT_EQ(std::bit_cast<uint32_t>(stored_fourth_root(x, 1)),
              std::bit_cast<uint32_t>(*reference));
  }
  EXPECT_GT(certified, 99900);
  EXPECT_FALSE(certified_power::try_fourth_root(0));
  EXPECT_EQ(stored_fourth_root(0, 1), 0.0f);
  EXPECT_THROW(stored_fourth_root(-1, 1), RunTimeError);
}

TEST(CertifiedPower, LeavesErrorsAndSpecialValuesToTheExtendedPower) {
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  const Single inf = std::numeric_limits<Single>::infinity();
  for (const PowerCase& c : testing::power_cases()) {
    for (Single x : {0.0f, -0.0f, -1.0f, nan, inf})
      EXPECT_FALSE(testing::certified_only(c, x)) << c.name << " x=" << x;
    // The largest single: the same figure, or the same overflow.
    const std::optional<Single> reference = testing::extended_power(c, FLT_MAX);
    const std::optional<Single> calculated = testing::calculated_power(c, FLT_MAX);
    ASSERT_EQ(reference.has_value(), calculated.has_value()) << c.name;
    if (reference) {
      EXPECT_EQ(*reference, *calculated) << c.name;
    }
  }
  // A negative base with a fractional power is error 5, as before.
  try {
    stored_scaled_power(0.04L, -2, 1.25L, 77);
    FAIL() << "no error raised";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), 77);
    EXPECT_EQ(e.code(), error_code::illegal_function_call);
  }
  // A power beyond the largest single is an overflow, error 6.
  try {
    stored_scaled_power(0.041L, FLT_MAX, 1.538L, 78);
    FAIL() << "no error raised";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), error_code::overflow);
  }
  EXPECT_EQ(stored_scaled_power(0.04L, 0, 1.25L, 1), 0.0f);
  EXPECT_EQ(stored_reciprocal_of_one_plus_power(0, 31, 2.6L, 1), 1.0f);
}

// Where the extended power lies so close to a rounding boundary that a
// certificate bound of 2^-56 in place of 2^-44 certifies the single on the
// wrong side (found by the verification program over 2^-8 to 2^20): the
// certificate in force falls back there or gives the same bits.
TEST(CertifiedPower, NoWrongSingleWhereATighterBoundWouldCertifyOne) {
  const PowerCase* striking = nullptr;
  for (const PowerCase& c : testing::power_cases()) {
    if (c.name == "striking distance 8 I^0.65") striking = &c;
  }
  ASSERT_NE(striking, nullptr);
  const Single x = 0x1.98561cp+12f;
  const std::optional<Single> reference = testing::extended_power(*striking, x);
  ASSERT_TRUE(reference);
  EXPECT_EQ(std::bit_cast<uint32_t>(*reference), std::bit_cast<uint32_t>(0x1.2de23ep+11f));
  const std::optional<Single> certified = testing::certified_only(*striking, x);
  if (certified) {
    EXPECT_EQ(std::bit_cast<uint32_t>(*certified), std::bit_cast<uint32_t>(*reference));
  }
  EXPECT_EQ(std::bit_cast<uint32_t>(*testing::calculated_power(*striking, x)),
            std::bit_cast<uint32_t>(*reference));
}

}  // namespace
}  // namespace taven
