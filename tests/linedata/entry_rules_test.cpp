// The entry rules that the entry screens and the Python module share: which
// values each ranged field takes (no lower limit on the counts, a NaN taken
// where the screens' test lets it through), the numbers a typed text stores
// and the stored forms of kinds, widths, sags and keraunic levels.
#include "linedata/entry_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/run_time_error.h"
#include "linedata/line_data.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

// Limits are compared with the unrounded value: 12 phases are taken, 12.5 are refused. The unit
// system and the tower type refuse fractions even between their limits, and a NaN with them, while
// the subconductor count takes both 2.5 and a NaN.
TEST(EntryRules, RangedFieldsTakeWhatTheScreensTake) {
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  struct Case {
    RangedField field;
    Single value;
    bool accepted;
  };
  const Case cases[] = {
      {RangedField::unit_system, 1, true},          {RangedField::unit_system, 2, true},
      {RangedField::unit_system, 1.5f, false},      {RangedField::unit_system, 0, false},
      {RangedField::unit_system, nan, false},       {RangedField::phase_count, 12, true},
      {RangedField::phase_count, 12.5f, false},     {RangedField::phase_count, -3, true},
      {RangedField::phase_count, nan, true},        {RangedField::shield_wire_count, 2, true},
      {RangedField::shield_wire_count, 3, false},   {RangedField::shield_wire_count, -1, true},
      {RangedField::exposed_count, 4, true},        {RangedField::exposed_count, 4.5f, false},
      {RangedField::subconductor_count, 1, true},   {RangedField::subconductor_count, 4, true},
      {RangedField::subconductor_count, 0, false},  {RangedField::subconductor_count, 2.5f, true},
      {RangedField::subconductor_count, nan, true}, {RangedField::tower_type, 4, true},
      {RangedField::tower_type, 2.5f, false},       {RangedField::tower_type, 5, false},
      {RangedField::tower_type, nan, false},
  };
  for (const Case& c : cases) {
    const EntryRange& range = entry_range(c.field);
    EXPECT_EQ(range.accepts(c.value), c.accepted) << range.name << " " << c.value;
    // The lookup by name must return the very object that the enum gives, not an equal copy, so
    // both ways in share one set of limits.
    EXPECT_EQ(find_entry_range(range.name), &range);
  }
  EXPECT_EQ(find_entry_range("tower_height"), nullptr);
  EXPECT_EQ(range_refusal(entry_range(RangedField::phase_count), "13"),
            "phase_count must be at most 12, not 13");
}

TEST(EntryRules, TypedNumbersAndTheirStoredForms) {
  EXPECT_EQ(entered_number("0.1"), 0.1f);
  EXPECT_EQ(entered_number("1e+20"), 1e20f);
  EXPECT_EQ(entered_number("abc"), 0.0f);  // no number: 0, judged like a typed 0
  // This text rounds to the largest finite Single and is taken. 1e39 lies beyond it and gives an
  // empty result instead of 0, which keeps an overflow apart from a text without a number.
  EXPECT_EQ(entered_number("3.4028235e38"), FLT_MAX);
  EXPECT_FALSE(entered_number("1e39"));
  EXPECT_FALSE(entered_number("-1e39"));

  EXPECT_TRUE(line_name_accepted("North line"));
  // A comma separates items in the line data file, so a name holding one would not read back
  // whole.
  EXPECT_FALSE(line_name_accepted("North, South"));
  EXPECT_EQ(entered_phase_kind("dc"), "DC");
  EXPECT_EQ(entered_phase_kind("Dc"), "Dc");
  // A width of 0.1 becomes 0.2 m, which is 0.2 * 3.28 = 0.656 in feet. The 0.3 ft of the next
  // check is below 0.656 and still kept, so the stored minimum is not itself the limit that
  // triggers the replacement.
  EXPECT_EQ(entered_tower_width(0.1f, ENGLISH_UNITS), 0.656f);
  EXPECT_EQ(entered_tower_width(0.3f, ENGLISH_UNITS), 0.3f);
  EXPECT_EQ(entered_tower_width(0.1f, METRIC_UNITS), 0.2f);
  // A sag of 0 asks for an estimate from the span, in the units of the line; a sag already
  // entered, such as the 5 below, wins over the estimate.
  EXPECT_EQ(entered_conductor_sag(0, 300, METRIC_UNITS), 6.3f);
  EXPECT_EQ(entered_shield_wire_sag(0, 1000, ENGLISH_UNITS), 13.716f);
  EXPECT_EQ(entered_conductor_sag(0, 300, 3), 0.0f);  // no unit system: no estimate
  EXPECT_EQ(entered_conductor_sag(5, 300, METRIC_UNITS), 5.0f);
  // Only a level of 0 is derived from the thunder hours; 30 entered days stand whatever the hours
  // say.
  EXPECT_EQ(entered_thunder_days(0, 50), 39.75215f);
  EXPECT_EQ(entered_thunder_days(30, 50), 30.0f);
  testing::expect_run_time_error(entry_step::thunder_days_from_hours,
                                 error_code::illegal_function_call,
                                 [] { entered_thunder_days(0, -1); });
  // The span itself fits a Single, but the estimate made from it does not, so the error names the
  // estimate's step.
  testing::expect_run_time_error(entry_step::conductor_sag_estimate, error_code::overflow,
                                 [] { entered_conductor_sag(0, 1e30f, METRIC_UNITS); });
}

}  // namespace
}  // namespace taven
