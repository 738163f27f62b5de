// taven-study sensitivity: the fields ranked by their effect on the printed total.
#include "study/questions/sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "study/lines/line_study.h"
#include "study/questions/sweep.h"
#include "support/sample_lines.h"

namespace taven::study {
namespace {

TEST(Sensitivity, RanksTheFieldsByTheirLargestEffectOnThePrintedTotal) {
  const LineData line = taven::testing::base_case_with_sags(build_1_7());
  const auto figures = [](const LineData& l) { return study_line("BASE", l, {}, std::nullopt); };
  const SensitivityTable table = sensitivity_table(line, 0.1, RateUnits::km, figures);
  ASSERT_TRUE(sensitivity_complete(table));
  ASSERT_EQ(table.entries.size(), 7u);  // every field but footing_value
  const double base = printed_figure(table.base, {RateKind::total, RateUnits::km});
  double previous = 1e9;
  for (const auto& e : table.entries) {
    EXPECT_NE(e.field, SweepField::footing_value);
    // Each end is the single run of the moved line.
    const StudyRow down = figures(scale_field(line, e.field, 0.9));
    EXPECT_EQ(e.down.total_km, down.total_km) << sweep_field_info(e.field).name;
    const double d = printed_figure(e.down, {RateKind::total, RateUnits::km});
    const double u = printed_figure(e.up, {RateKind::total, RateUnits::km});
    EXPECT_NEAR(*e.effect, std::max(std::fabs(d - base), std::fabs(u - base)), 1e-9);
    EXPECT_LE(*e.effect, previous);
    previous = *e.effect;
  }
  // Shield-wire height raises the total both ways on the base case: its
  // effect is not the small difference of its two ends.
  EXPECT_EQ(table.entries.front().field, SweepField::sw_height);
  const std::string text = format_sensitivity_table(table, line);
  EXPECT_NE(text.find("\nsw_height "), text.find("\ninsulation_length ")) << text;
  EXPECT_LT(text.find("\nsw_height "), text.find("\ninsulation_length ")) << text;
  EXPECT_NE(text.find("-10%"), std::string::npos);

  // Phases of different insulation show the factor, not one value.
  LineData mixed = line;
  mixed.insulation_length[2] = 4;
  for (const auto& e : sensitivity_table(mixed, 0.1, RateUnits::km, figures).entries) {
    if (e.field == SweepField::insulation_length) {
      EXPECT_EQ(e.down_value, "x0.9");
      EXPECT_EQ(e.up_value, "x1.1");
    }
    if (e.field == SweepField::tower_height) {
      EXPECT_EQ(e.down_value, "36");
    }
  }

  LineData bare = line;
  bare.shield_wire_count = 0;
  const SensitivityTable unshielded = sensitivity_table(bare, 0.1, RateUnits::mi, figures);
  EXPECT_EQ(unshielded.entries.size(), 5u);
  EXPECT_EQ(unshielded.skipped.size(), 2u);
}

TEST(Sensitivity, ShareIsAPercentage) {
  std::string error;
  EXPECT_DOUBLE_EQ(*parse_share("10%", error), 0.1);
  EXPECT_DOUBLE_EQ(*parse_share("2.5%", error), 0.025);
  for (const char* bad : {"10", "0%", "100%", "-5%", "%", "ten%", "0.1"}) {
    EXPECT_FALSE(parse_share(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_EQ(share_text(0.1), "10%");
}

}  // namespace
}  // namespace taven::study
