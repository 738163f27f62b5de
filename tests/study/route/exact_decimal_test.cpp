// Decimal figures held exactly: lengths read to the millionth or refused,
// rates in thousandths equal to the figures the final results print, and
// one rounding, an exact half away from zero.
#include "study/route/exact_decimal.h"

#include <gtest/gtest.h>

#include <random>

#include "study/output/rate_text.h"

namespace taven::study {
namespace {

TEST(ExactDecimal, ALengthIsReadExactlyOrRefusedWithWhy) {
  struct Case {
    const char* text;
    long long units;  // millionths; -1: refused
    const char* problem;
  };
  const Case cases[] = {
      {"12.5", 12500000, ""},
      {" 96 ", 96000000, ""},
      {"0.000001", 1, ""},
      {"1.2e1", 12000000, ""},
      {"125e-2", 1250000, ""},
      {"-3", -3000000, ""},
      {"0", 0, ""},
      {"12.3400000", 12340000, ""},
      {"1.0000001", -1, "'1.0000001' has more than 6 decimals"},
      {"1e-7", -1, "'1e-7' has more than 6 decimals"},
      {"12 km", -1, "'12 km' is not a number"},
      {"", -1, "the value is empty"},
      {"10000000", -1, "'10000000' is too large"},
      {"1e99999999999", -1, "'1e99999999999' is too large"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const std::optional<WideWhole> units = exact_decimal(c.text, LENGTH_DECIMALS, 7, problem);
    if (c.units == -1) {
      EXPECT_FALSE(units.has_value()) << c.text;
      EXPECT_EQ(problem, c.problem) << c.text;
    } else {
      ASSERT_TRUE(units.has_value()) << c.text << ": " << problem;
      EXPECT_EQ(static_cast<long long>(*units), c.units) << c.text;
    }
  }
}

TEST(ExactDecimal, AQuotientRoundsAnExactHalfAwayFromZero) {
  EXPECT_EQ(static_cast<long>(rounded_quotient(5, 2)), 3);
  EXPECT_EQ(static_cast<long>(rounded_quotient(-5, 2)), -3);
  EXPECT_EQ(static_cast<long>(rounded_quotient(7, 3)), 2);
  EXPECT_EQ(static_cast<long>(rounded_quotient(-7, 3)), -2);
  EXPECT_EQ(static_cast<long>(rounded_quotient(5, -2)), -3);
  EXPECT_EQ(static_cast<long>(rounded_quotient(14999, 10000)), 1);
  EXPECT_EQ(static_cast<long>(rounded_quotient(15000, 10000)), 2);
}

// A rate in thousandths is the printed rate: the same digits as the final
// results' "###.###" for every value the field holds, halves included.
TEST(ExactDecimal, RateUnitsAreThePrintedRates) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> rate(0, 999.9f);
  std::vector<Single> values = {0.0625f, 0.0005f, 2.5e-4f, 0.125f, 1930.5f / 1000, 3.2175f, 0};
  for (int i = 0; i < 20000; ++i) values.push_back(rate(random));
  for (Single value : values) {
    const std::optional<WideWhole> units = rounded_units(value, RATE_DECIMALS);
    ASSERT_TRUE(units.has_value());
    EXPECT_EQ(units_text(*units, RATE_DECIMALS), printed_rate(value)) << value;
  }
  EXPECT_FALSE(rounded_units(std::numeric_limits<Single>::infinity(), RATE_DECIMALS));
  EXPECT_FALSE(rounded_units(3e38f, RATE_DECIMALS));
}

TEST(ExactDecimal, UnitsAsText) {
  EXPECT_EQ(units_text(12340, 4), "1.2340");
  EXPECT_EQ(units_text(-10, 4), "-0.0010");
  EXPECT_EQ(units_text(7, 0), "7");
  EXPECT_EQ(short_units_text(12340000, 6), "12.34");
  EXPECT_EQ(short_units_text(96000000, 6), "96");
  EXPECT_DOUBLE_EQ(units_value(31430, 4), 3.143);
}

}  // namespace
}  // namespace taven::study
