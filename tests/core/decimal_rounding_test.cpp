// The fast rounding to a template field's decimals gives the digits of the
// exact one: random singles of every magnitude, the exact halves and the
// singles next to them, the carries into a new digit, and the end of the fast
// form's range (verify_decimal_rounding compares whole ranges).
#include "core/decimal_rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace taven {
namespace {

std::string exact_digits(Single x, int decimals) {
  std::string digits;
  round_to_decimals_exact(x, decimals, digits);
  return digits;
}

// Whether the fast form takes x; when it does, its digits must be the exact ones.
bool fast_agrees(Single x, int decimals) {
  DecimalDigits fast;
  if (!round_to_decimals_fast(x, decimals, fast)) return false;
  EXPECT_EQ(fast.view(), exact_digits(x, decimals))
      << std::hexfloat << x << std::defaultfloat << " (" << x << ") to " << decimals;
  return true;
}

TEST(DecimalRounding, DigitsOfTheExactValueAnExactHalfAwayFromZero) {
  const struct {
    Single x;
    int decimals;
    const char* digits;
  } cases[] = {
      {1930.5f, 0, "1931"},
      {0.125f, 2, "013"},
      {0.375f, 2, "038"},
      {2.5f, 0, "3"},
      {0.35f, 1, "03"},  // 0.3499999940...
      {0.05f, 1, "01"},  // 0.0500000007...
      {9.9996f, 3, "10000"},
      {0.0f, 3, "0000"},
      {0.0004f, 3, "0000"},
      {0.0005f, 3, "0001"},
      {123.456f, 0, "123"},
      {1e12f, 2, "99999999590400"},
      {FLT_TRUE_MIN, 12, "0000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact_digits(c.x, c.decimals), c.digits) << c.x << " to " << c.decimals;
    DecimalDigits fast;
    ASSERT_TRUE(round_to_decimals_fast(c.x, c.decimals, fast)) << c.x;
    EXPECT_EQ(fast.view(), c.digits) << c.x << " to " << c.decimals;
  }
}

TEST(DecimalRounding, FastEqualsExactOnRandomSinglesOfEveryMagnitude) {
  std::mt19937 random(20240613);
  // Every finite, non-negative bit pattern equally likely: every binade.
  std::uniform_int_distribution<uint32_t> bits(0, std::bit_cast<uint32_t>(FLT_MAX));
  for (int decimals = 0; decimals <= FAST_ROUNDING_MAX_DECIMALS; ++decimals) {
    int taken = 0;
    for (int n = 0; n < 20000; ++n)
      taken += fast_agrees(std::bit_cast<Single>(bits(random)), decimals);
    // The fast form takes every single below 2^64 / 10^decimals: more than
    // half of all bit patterns.
    EXPECT_GT(taken, 10000) << decimals;
  }
}

TEST(DecimalRounding, FastEqualsExactAtHalvesAndCarries) {
  for (int decimals = 0; decimals <= FAST_ROUNDING_MAX_DECIMALS; ++decimals) {
    // The singles exactly half-way between two results are the odd
    // multiples of 2^-(decimals + 1); each, and the singles either side.
    // All of them lie well inside the fast form's range: it takes each.
    const Single unit = std::ldexp(1.0f, -(decimals + 1));
    int offered = 0;
    int taken = 0;
    for (uint32_t m = 1; m < 4000; m += 2) {
      for (const uint32_t odd : {m, m * 4099u + 1u, m * 1048573u}) {
        const Single half = static_cast<Single>(odd | 1u) * unit;
        for (const Single x : {half, std::nextafter(half, 0.0f), std::nextafter(half, FLT_MAX)}) {
          ++offered;
          taken += fast_agrees(x, decimals);
        }
      }
    }
    EXPECT_EQ(taken, offered) << "halves to " << decimals << " decimals";
    // Around 10^k less half a unit of the last decimal, where rounding up
    // carries into a new digit; the fast form takes each while 10^k scaled
    // by the decimals stays far below 2^64.
    for (int k = -decimals; k <= 15; ++k) {
      Single x = static_cast<Single>(std::pow(10.0, k) - 0.5 * std::pow(10.0, -decimals));
      for (int step = 0; step < 16; ++step) x = std::nextafter(x, 0.0f);
      const bool inside = k + decimals <= 17;
      for (int step = 0; step < 32; ++step, x = std::nextafter(x, FLT_MAX)) {
        const bool agreed = fast_agrees(x, decimals);
        if (inside) {
          EXPECT_TRUE(agreed) << "10^" << k << " to " << decimals << " decimals";
        }
      }
    }
  }
}

TEST(DecimalRounding, FastFormRangeEndsWhereTheScaledValueLeaves64Bits) {
  for (int decimals = 0; decimals <= FAST_ROUNDING_MAX_DECIMALS; ++decimals) {
    const double bound = std::ldexp(1.0, 64) / std::pow(10.0, decimals);
    // The single nearest the bound from below is taken; two steps above it is not.
    Single below = static_cast<Single>(bound);
    while (static_cast<double>(below) >= bound) below = std::nextafter(below, 0.0f);
    EXPECT_TRUE(fast_agrees(below, decimals)) << decimals;
    Single above = std::nextafter(static_cast<Single>(bound), FLT_MAX);
    DecimalDigits fast;
    EXPECT_FALSE(round_to_decimals_fast(above, decimals, fast)) << decimals;
  }
  DecimalDigits fast;
  for (Single x : {std::numeric_limits<Single>::infinity(),
                   std::numeric_limits<Single>::quiet_NaN(), -1.0f, -0.0f, FLT_MAX})
    EXPECT_FALSE(round_to_decimals_fast(x, 2, fast)) << x;
  EXPECT_FALSE(round_to_decimals_fast(1.0f, FAST_ROUNDING_MAX_DECIMALS + 1, fast));
  // Every value a results file prints in its fields is taken.
  for (Single x = 1e-6f; x < 1e12f; x *= 1.37f)
    for (int decimals = 0; decimals <= 6; ++decimals) EXPECT_TRUE(fast_agrees(x, decimals)) << x;
}

}  // namespace
}  // namespace taven
