// The values a field of a sweep or a target may take, and how a stored value
// is shown.
#include "study/questions/field_values.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "support/sample_lines.h"

namespace taven::study {
namespace {

// Checks which values a field may take and what becomes of them once stored as a Single. Refusal
// is tested at four levels: a lone value, the values a range visits, a footing factor against the
// footings it multiplies, and a grid or interval applied to a line. The storage tests then compare
// the stored single with what numeric_value reads back from text, so a value given here and the
// same value typed on an entry screen must agree. Refusals come back as optional text: no text
// means accepted, and the tests match only fragments of the wording.
TEST(FieldValues, EachFieldRefusesNegativeUnstorableAndTooLargeValues) {
  struct Case {
    SweepField field;
    double value;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {SweepField::span_length, -300, "span_length cannot be -300: a span length is 0 or more"},
      {SweepField::insulation_length, -0.5, "a striking distance is 0 or more"},
      {SweepField::tower_height, -1, "a tower height is 0 or more"},
      {SweepField::sw_height, -40, "a shield wire height is 0 or more"},
      {SweepField::sw_distance, -2, "a distance from the centreline is 0 or more"},
      {SweepField::footing_value, -10, "a footing resistance is 0 or more"},
      {SweepField::footing_scale, -1, "a footing factor is 0 or more"},
      {SweepField::thunder_days, -1e-3, "thunder_days cannot be -0.001: a keraunic level"},
      {SweepField::tower_height, 1e-300, "would hold it as 0"},
      {SweepField::span_length, 1e39, "holds at most 3.4e38"},
      {SweepField::footing_scale, 1e39, "a factor is at most 3.4e38"},
      // The factor is not stored: its products are (footing_factor_refused).
      {SweepField::footing_scale, 1e-300, nullptr},
      {SweepField::tower_height, 1e-40, nullptr},  // held as a small single, not as 0
      {SweepField::sw_distance, 0, nullptr},
      {SweepField::thunder_days, 0, nullptr},
      {SweepField::footing_value, 0, nullptr},  // accepted as the entry screen takes it
      {SweepField::span_length, 3.4e38, nullptr},
  };
  // A refusal is matched by fragment, so the text around it may change, but it must also contain
  // "accepted: 0", which tells the user where the allowed values begin.
  for (const Case& c : cases) {
    const auto refused = value_refused(c.field, c.value);
    if (c.refusal == nullptr) {
      // The message dereferences refused only when the expectation fails, and then it holds a
      // text.
      EXPECT_FALSE(refused) << *refused;
      continue;
    }
    // This has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(refused) << c.refusal;
    EXPECT_NE(refused->find(c.refusal), std::string::npos) << *refused;
    EXPECT_NE(refused->find("accepted: 0"), std::string::npos) << *refused;
  }
}

TEST(FieldValues, TheFirstRefusedValueOfARangeInItsOrder) {
  const SweepRange down{SweepField::span_length, 300, -300, -150};
  ASSERT_TRUE(range_refused(down));
  EXPECT_NE(range_refused(down)->find("cannot be -150:"), std::string::npos)
      << *range_refused(down);
  EXPECT_FALSE(range_refused(SweepRange{SweepField::span_length, 300, 0, -150}));
  // A STOP that no value reaches is no value.
  EXPECT_FALSE(range_refused(SweepRange{SweepField::tower_height, 10, -0.5, -5}));
  // Values listed one by one (as Python gives them) are refused alike.
  EXPECT_NE(
      range_refused(SweepValues(SweepField::span_length, {300, -300}))->find("cannot be -300:"),
      std::string::npos);
}

TEST(FieldValues, AFootingFactorIsRefusedWhenAProductCannotBeStored) {
  const LineData line = taven::testing::base_case_with_sags(build_1_7());  // 100 down to 10 ohm
  const FootingSizes footing = footing_sizes(line);
  EXPECT_EQ(footing.smallest, 10);
  EXPECT_EQ(footing.largest, 100);
  EXPECT_FALSE(footing_factor_refused(0, footing));
  EXPECT_FALSE(footing_factor_refused(1e-46, footing));  // 10 times it: 1e-45, a single
  const auto too_small = footing_factor_refused(1e-47, footing);
  ASSERT_TRUE(too_small);
  EXPECT_NE(too_small->find("the footing value 10 times it would be held as 0"), std::string::npos);
  const auto too_large = footing_factor_refused(4e36, footing);
  ASSERT_TRUE(too_large);
  EXPECT_NE(too_large->find("the footing value 100 times it is more than"), std::string::npos);
  // A uniform footing set first is the footing a grid's factors scale.
  const std::vector<SweepValues> grid = {SweepRange{SweepField::footing_value, 1e-30, 1e-30, 1},
                                         SweepRange{SweepField::footing_scale, 1e-20, 1, 1}};
  ASSERT_TRUE(sweep_refused_for_line(line, grid));
  EXPECT_NE(sweep_refused_for_line(line, grid)->find("footing value 1e-30 times"),
            std::string::npos);
  EXPECT_FALSE(sweep_refused_for_line(line, {grid[1]}));
  EXPECT_TRUE(interval_refused_for_line(line, SweepField::footing_scale, 1e-300, 2));
  EXPECT_FALSE(interval_refused_for_line(line, SweepField::footing_scale, 0, 2));
}

TEST(FieldValues, AStoredValueShowsAsTheShortestTextThatStoresTheSameSingle) {
  struct Case {
    SweepField field;
    double value;
    const char* shown;
  } cases[] = {
      {SweepField::tower_height, 35 + 0.1, "35.1"},
      {SweepField::tower_height, 0.1 + 0.2, "0.3"},
      {SweepField::tower_height, 50, "50"},
      {SweepField::insulation_length, 2.123456789, "2.1234567"},  // the single's digits
      {SweepField::span_length, 123456789, "123456790"},          // the single is 123456792
      {SweepField::tower_height, 1e-40, "1e-40"},
      {SweepField::thunder_days, 1e20, "1e+20"},
      // A factor is applied as given, in extended precision.
      {SweepField::footing_scale, 2.123456789, "2.123456789"},
      {SweepField::footing_scale, 0.1 * 3, "0.3"},
  };
  // Sums such as 0.1 + 0.2 carry an error in the last digits of the double. Rounding to a single
  // removes it, so the shortest text is 0.3 and not 0.30000000000000004.
  for (const Case& c : cases) {
    const std::string shown = stored_value_text(c.field, c.value);
    EXPECT_EQ(shown, c.shown) << c.value;
    // Typed on an entry screen, the text stores the single the line received.
    if (c.field != SweepField::footing_scale) {
      // The text must lead back to the same single, so shortening it may not change the stored
      // value. The factor is left out because its text may carry more digits than a single keeps.
      EXPECT_EQ(numeric_value(shown), static_cast<Single>(c.value)) << shown;
    }
  }
}

TEST(FieldValues, AValueIsStoredAsTheEntryScreensStoreItsText) {
  const double largest = std::numeric_limits<Single>::max();
  // The values sit close to the rounding limits. 7e-46 and 8e-46 lie on either side of half the
  // smallest single. At the top, singles are 2^104 apart, so largest + 2^103 is the halfway point
  // where rounding to nearest overflows, and the value before it is the next double below.
  for (double value : {0.1, 35.1, 2.123456789, 1e-40, 1e-46, 7e-46, 8e-46, largest,
                       largest + 0x1p102, largest + 0x1p103 - 0x1p75, largest + 0x1p103, 1e39}) {
    char typed[1024];  // the value's exact decimal digits
    // 800 significant digits are more than the 767 a double can need, so nothing is rounded before
    // numeric_value reads the text. The buffer has room for them with sign, point and exponent.
    std::snprintf(typed, sizeof typed, "%.800g", value);
    bool overflow = false;
    const Single screen = numeric_value(typed, &overflow);
    const std::optional<Single> stored = stored_single(value);
    // Both ways must also agree on what does not fit: stored_single gives no value exactly where
    // numeric_value reports overflow.
    EXPECT_EQ(stored.has_value(), !overflow) << typed;
    if (stored) {
      EXPECT_EQ(*stored, screen) << typed;
    }
  }
}

TEST(FieldValues, BetaBelowZeroOrNotStorableIsRefusedAndZeroIsTheGuess) {
  for (double accepted : {0.0, 0.7, 5.0, 1e-40}) EXPECT_FALSE(beta_refused(accepted)) << accepted;
  // -1e-300 would round to zero as a single but is still refused for its sign. 1e-50 is refused
  // because it would be held as 0, and 0 asks for the guess instead of a given beta.
  for (double refused : {-1.0, -1e-300, 1e-50, 1e39}) {
    const auto why = beta_refused(refused);
    ASSERT_TRUE(why) << refused;
    EXPECT_NE(why->find("accepted: 0 (the guess)"), std::string::npos) << *why;
  }
}

}  // namespace
}  // namespace taven::study
