// Sweep ranges and the fields a sweep, target or sensitivity varies.
#include "study/questions/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/sample_lines.h"

namespace taven::study {
namespace {

TEST(Sweep, ParsesFieldAndRange) {
  std::string error;
  const auto range = parse_sweep("footing_scale=0.5:2:0.25", error);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->field, SweepField::footing_scale);
  // From 0.5 to 2 in steps of 0.25 there are 1.5 / 0.25 = 6 steps, so 7 values: both ends belong
  // to the range.
  const std::vector<double> values = sweep_values(*range);
  ASSERT_EQ(values.size(), 7u);
  EXPECT_DOUBLE_EQ(values.front(), 0.5);
  EXPECT_DOUBLE_EQ(values.back(), 2.0);
  const auto down = parse_sweep("tower_height=40:30:-5", error);
  ASSERT_TRUE(down);
  EXPECT_EQ(sweep_values(*down), (std::vector<double>{40, 35, 30}));
  const auto tenths = parse_sweep("thunder_days=0.1:0.3:0.1", error);
  ASSERT_TRUE(tenths);
  // In doubles 0.1 + 2 * 0.1 is 0.30000000000000004, just above the parsed stop, so a plain
  // comparison with the stop would drop the third value.
  EXPECT_EQ(sweep_values(*tenths).size(), 3u);  // 0.3 is reached despite rounding
}

TEST(Sweep, RefusesBadRanges) {
  // Each text breaks one rule: no range, unknown field, missing step, zero step, step leading away
  // from the stop, a start that is no number, a fourth number.
  for (const char* bad : {"footing_scale", "nofield=1:2:1", "span_length=1:2", "span_length=1:2:0",
                          "span_length=1:2:-1", "span_length=a:2:1", "span_length=1:2:1:3"}) {
    // Declared inside the loop so that a message left by one text cannot satisfy the check for the
    // next.
    std::string error;
    EXPECT_FALSE(parse_sweep(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Sweep, AppliesTheValueToEveryPhaseWireOrFootingValue) {
  LineData line;
  load_base_case(line, "base");
  const LineData scaled = apply_sweep_value(line, SweepField::footing_scale, 1.5);
  // The factor multiplies each stored value, 100 to 150 and 10 to 15, so the spread of the footing
  // curve is kept.
  EXPECT_EQ(scaled.footing_percentile[1], 150);
  EXPECT_EQ(scaled.footing_percentile[10], 15);
  const LineData insulated = apply_sweep_value(line, SweepField::insulation_length, 3.5);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(insulated.insulation_length[i], 3.5f);
  const LineData wires = apply_sweep_value(line, SweepField::sw_height, 42);
  EXPECT_EQ(wires.shield_wire_height[1], 42);
  EXPECT_EQ(wires.shield_wire_height[2], 42);
  EXPECT_EQ(apply_sweep_value(line, SweepField::span_length, 250).span_length, 250);
  EXPECT_EQ(apply_sweep_value(line, SweepField::thunder_days, 60).thunder_days, 60);
  EXPECT_EQ(apply_sweep_value(line, SweepField::tower_height, 45).tower_height, 45);
  // Setting one field must leave the others alone; the footing values stand in here for the rest
  // of the line.
  EXPECT_EQ(apply_sweep_value(line, SweepField::tower_height, 45).footing_percentile,
            line.footing_percentile);
}

TEST(Fields, ShieldWireDistanceKeepsEachSideAndFootingValueIsUniform) {
  LineData line = taven::testing::base_case_with_sags(build_1_7());
  const LineData apart = apply_sweep_value(line, SweepField::sw_distance, 4.5);
  // The value replaces the distance but not the sign: wires at -3 and 3 go to -4.5 and 4.5.
  EXPECT_EQ(apart.shield_wire_x[1], -4.5f);
  EXPECT_EQ(apart.shield_wire_x[2], 4.5f);
  EXPECT_EQ(apart.shield_wire_height, line.shield_wire_height);
  const LineData uniform = apply_sweep_value(line, SweepField::footing_value, 25);
  // Unlike footing_scale, this field overwrites the whole curve, so all the percentiles end up
  // equal.
  for (int k = 1; k <= FOOTING_VALUES; ++k) EXPECT_EQ(uniform.footing_percentile[k], 25) << k;

  EXPECT_FALSE(field_refused(line, SweepField::sw_distance));
  line.shield_wire_x[1] = 0;  // one wire on the centreline: it has no side to keep
  EXPECT_TRUE(field_refused(line, SweepField::sw_distance));
  // The refusal belongs to the distance alone: a wire on the centreline can still be given a
  // height.
  EXPECT_FALSE(field_refused(line, SweepField::sw_height));

  std::string error;
  EXPECT_FALSE(parse_sweep("sw_distance=-2:2:1", error));
  // Steps of 1e38 pass the largest single, about 3.4e38, before the stop is reached.
  EXPECT_FALSE(parse_sweep("span_length=1:1e39:1e38", error));
  EXPECT_TRUE(parse_sweep("footing_value=10:50:10", error));
  // Every field's help says what it changes and in which units.
  const std::string help = sweep_fields_help();
  // Looping over the field table makes a field added without help text, or without units in
  // brackets, fail here.
  for (const auto& f : sweep_fields()) {
    EXPECT_NE(help.find(std::string(f.name)), std::string::npos) << f.name;
    EXPECT_TRUE(f.description.find('(') != std::string_view::npos) << f.name;
  }
}

TEST(Fields, ScalingMovesEveryValueOfTheField) {
  LineData line = taven::testing::base_case_with_sags(build_1_7());
  // One phase is made different to show that scaling keeps proportions: 3 and 4 become 4.5 and 6,
  // where apply_sweep_value would give all phases one value.
  line.insulation_length[2] = 4;
  const LineData up = scale_field(line, SweepField::insulation_length, 1.5);
  EXPECT_EQ(up.insulation_length[1], 4.5f);
  EXPECT_EQ(up.insulation_length[2], 6.0f);
  const LineData closer = scale_field(line, SweepField::sw_distance, 0.5);
  EXPECT_EQ(closer.shield_wire_x[1], -1.5f);
  EXPECT_EQ(closer.shield_wire_x[2], 1.5f);
  const LineData footing = scale_field(line, SweepField::footing_scale, 0.5);
  EXPECT_EQ(footing.footing_percentile[1], 50);
  EXPECT_EQ(footing.footing_percentile[10], 5);
  // 1.1f widened to double is not 1.1, so the expected length uses the same widened factor,
  // multiplies in double and rounds to a single once.
  EXPECT_EQ(scale_field(line, SweepField::span_length, 1.1f).span_length,
            static_cast<Single>(300 * static_cast<double>(1.1f)));
}

}  // namespace
}  // namespace taven::study
