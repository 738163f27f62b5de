/*
 * Singles are turned into text in a free form and in template fields, and text is read back into
 * singles. Blanks count in the text comparisons, even the one after a free-form number. One test
 * feeds free_format output to numeric_value, tying the two together.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

namespace taven {
namespace {

struct FreeCase {
  Single value;
  const char* text;
};

// A blank takes the place of a plus sign and the zero before the point is dropped. 0.05f has an
// exponent because its sixteen digits would need seventeen decimals.
TEST(FreeFormat, PrintsSixteenDigitsOfTheExactSingleValue) {
  const FreeCase cases[] = {
      {-0.25f, "-.25 "},
      {0.1f, " .1000000014901161 "},
      {0.05f, " 5.000000074505806E-002 "},
      {3.28f, " 3.279999971389771 "},
      {0.375f, " .375 "},
      {35.0f, " 35 "},
      {-120.0f, "-120 "},
      {0.0f, " 0 "},
      {2.0f, " 2 "},
      {39.75215f, " 39.75215148925781 "},
      {1e16f, " 1.000000027256422E+016 "},
      {-0.01f, "-9.999999776482582E-003 "},
  };
  for (const auto& c : cases) EXPECT_EQ(free_format(c.value), c.text) << c.value;
}

TEST(FreeFormat, ReadsBackToTheSameSingleValue) {
  // Nine significant digits already identify a single, so sixteen restore it.
  for (Single v : {0.1f, 3.28f, 0.05f, 6.3f, 4.05f, 0.7142857f, 1.0e-30f, 123456.7f, -9.644218f}) {
    EXPECT_EQ(numeric_value(free_format(v)), v) << free_format(v);
  }
}

struct TemplateCase {
  const char* tmpl;
  Single value;
  const char* text;
};

TEST(Template, RoundsRightAlignsAndOverflows) {
  const TemplateCase cases[] = {
      {"###.##", -1.234f, " -1.23"},
      {"####", 1930.5f, "1931"},  // an exact half rounds away from zero
      {"#.##", 0.125f, "0.13"},
      {"####.##   Ohms.", 10.416f, "  10.42   Ohms."},
      {"###.###", 0.98765f, "  0.988"},
      {"###.###", 1234.5f, "%1234.5 "},
      {"###.###", -1234.5f, "%-1234.5 "},
      {"#.####", 0.5023f, "0.5023"},
      {"###.#", 38.888889f, " 38.9"},
      {"  ##", 3.0f, "   3"},
      {"###.##", 0.0f, "  0.00"},
      {"#.##", -0.5f, "-.50"},
  };
  // In ###.###, 1234.500 needs eight places of seven, so % comes first and the number loses its
  // padding zeros; -0.5 fits #.## without its leading zero.
  for (const auto& c : cases) EXPECT_EQ(format_template(c.tmpl, {c.value}), c.text) << c.tmpl;
}

TEST(Template, TextFieldsAndSeveralItems) {
  EXPECT_EQ(
      format_template("### % > ###.##                    ### % > ###.##", {100, 10.0f, 50, 60.0f}),
      "100 % >  10.00                     50 % >  60.00");
  EXPECT_EQ(format_template("  ##     ###.##   ###.##    ##.##    ###     ####    \\\\",
                            {1, -5.0f, 35.0f, 3.0f, 500.0f, 0.0f, "AC"}),
            "   1      -5.00    35.00     3.00    500        0    AC");
  // The field spans both backslashes and the blanks between, here four places: longer text is cut,
  // shorter padded.
  EXPECT_EQ(format_template("\\  \\|", {"ABCDEFG"}), "ABCD|");
  EXPECT_EQ(format_template("\\  \\|", {"A"}), "A   |");
}

TEST(NumericValue, LeadingNumberOrZero) {
  EXPECT_EQ(numeric_value("12x"), 12.0f);
  EXPECT_EQ(numeric_value("12abc"), 12.0f);
  EXPECT_EQ(numeric_value("abc"), 0.0f);
  EXPECT_EQ(numeric_value(""), 0.0f);
  EXPECT_EQ(numeric_value("  -5"), -5.0f);
  EXPECT_EQ(numeric_value("2.0"), 2.0f);
  EXPECT_EQ(numeric_value(".5e1"), 5.0f);
  EXPECT_EQ(numeric_value("1.5.3"), 1.5f);
  EXPECT_EQ(numeric_value("3e"), 3.0f);
  bool overflow = false;
  // 1e99 is beyond the largest single, about 3.4e38, which the flag reports.
  numeric_value("1e99", &overflow);
  EXPECT_TRUE(overflow);
}

}  // namespace
}  // namespace taven
