// taven-study's design questions: a target value, a sensitivity ranking, a
// grid of two fields, and the fields they vary.
#include <gtest/gtest.h>

#include <cmath>

#include "study/lines/line_study.h"
#include "study/plots/heat_map_plot.h"
#include "study/plots/svg_writer.h"
#include "study/questions/sensitivity.h"
#include "study/questions/sweep.h"
#include "study/questions/target.h"
#include "support/sample_lines.h"

namespace taven::study {
namespace {

// Checks the search for a target value on made-up rate curves whose crossings can be worked out by
// hand, and the sensitivity ranking on real study_line results for a sample line. Both take the
// calculation as a function, so a test chooses the curve, or makes it fail, by passing a lambda.
// The field tests cover the moves themselves: apply_sweep_value sets a field, scale_field
// multiplies it, and separate checks refuse fields or values that make no sense. The last tests
// search or compare SVG text.
StudyRow row_with_total(Single total) {
  StudyRow row;
  row.ok = true;
  row.total_km = total;
  return row;
}

// Each search restarts one character after the last match, so overlapping matches count too.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// Field, rate and number of samples keep their defaults. The reports below name footing_scale, and
// the made-up rows set only total_km, so the tests rely on those being the field and the rate
// asked about.
TargetQuestion question_over(double low, double high, double at_most, double tolerance) {
  TargetQuestion q;
  q.low = low;
  q.high = high;
  q.at_most = at_most;
  q.tolerance = tolerance;
  return q;
}

TEST(Target, ComparesThePrintedFigureNotTheStoredRate) {
  // The total is the value itself: 2.0004 prints 2.000 and meets "at most 2";
  // 2.0005 prints 2.001 (a half rounds away from zero) and does not.
  const TargetQuestion q = question_over(1, 3, 2, 1e-6);
  const TargetAnswer answer =
      answer_target(q, [](double v) { return row_with_total(static_cast<Single>(v)); });
  ASSERT_EQ(answer.crossings.size(), 1u);
  const TargetCrossing& c = answer.crossings[0];
  // met_below means that the target is met on the low side of the crossing, as it is here where
  // the rate rises with the value.
  EXPECT_TRUE(c.met_below);
  EXPECT_GT(c.meets.value, 2.0004);
  EXPECT_LT(c.meets.value, 2.0005);
  EXPECT_EQ(printed_rate(c.meets.row.total_km), "2.000");
  EXPECT_EQ(printed_rate(c.fails.row.total_km), "2.001");
  EXPECT_LE(c.fails.value - c.meets.value, q.tolerance);
}

TEST(Target, ARateThatIsNotMonotoneGivesEveryCrossing) {
  // A valley: met between 4 and 6, and again from 9.5 (at most 1).
  const auto valley = [](double v) {
    // The rate falls to 0 at 5, climbs towards 3 at 8, drops there to 2.5 and falls to 0.5 at 10.
    // It therefore passes 1 three times: at 4, 6 and 9.5.
    const double rate = v < 8 ? std::fabs(v - 5) : 10.5 - v;
    return row_with_total(static_cast<Single>(rate));
  };
  const TargetQuestion q = question_over(0, 10, 1, 0.01);
  const TargetAnswer answer = answer_target(q, valley);
  ASSERT_EQ(answer.crossings.size(), 3u);
  EXPECT_FALSE(answer.crossings[0].met_below);
  EXPECT_NEAR(answer.crossings[0].meets.value, 4, 0.01);
  EXPECT_TRUE(answer.crossings[1].met_below);
  EXPECT_NEAR(answer.crossings[1].meets.value, 6, 0.01);
  EXPECT_FALSE(answer.crossings[2].met_below);
  EXPECT_NEAR(answer.crossings[2].meets.value, 9.5, 0.01);
  for (const auto& c : answer.crossings) {
    EXPECT_TRUE(c.meets.meets);
    EXPECT_FALSE(c.fails.meets);
    // The meeting value lies above the failing one at 4 and 9.5 but below it at 6, hence the
    // absolute difference.
    EXPECT_LE(std::fabs(c.fails.value - c.meets.value), q.tolerance);
  }
  const std::string report = format_target_answer(q, answer, "m");
  EXPECT_EQ(count(report, "Crossing "), 3u) << report;
  const auto& c = answer.crossings;
  // Each stretch runs between the meeting ends of two crossings, not their failing ends. The last
  // has no crossing to close it, so it ends where the interval does, at 10.
  const std::string stretches = "Met for footing_scale from " + value_text(c[0].meets.value) +
                                " to " + value_text(c[1].meets.value) + " and from " +
                                value_text(c[2].meets.value) + " to 10 m";
  EXPECT_NE(report.find(stretches), std::string::npos) << report;
}

TEST(Target, NoValueOrEveryValueIsSaidPlainlyWithBestAndWorst) {
  const auto rising = [](double v) { return row_with_total(static_cast<Single>(v)); };
  struct Case {
    double at_most;
    const char* says;
  } cases[] = {{0.5, "No value of footing_scale from 1 to 3 meets the target"},
               {3.5, "Every value of footing_scale from 1 to 3 meets the target"}};
  for (const auto& c : cases) {
    const TargetQuestion q = question_over(1, 3, c.at_most, 0.002);
    const TargetAnswer answer = answer_target(q, rising);
    // Found means that a crossing was found, so the answer is false even when every value meets
    // the target.
    EXPECT_FALSE(target_found(answer));
    const std::string report = format_target_answer(q, answer, "");
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    // Best 1.000 first, worst 3.000 after it.
    const size_t best = report.find("  1  ");
    // The spaces on both sides keep the search from matching the 3 in "from 1 to 3" or in 3.000.
    const size_t worst = report.find("  3  ");
    EXPECT_NE(best, std::string::npos) << report;
    EXPECT_NE(worst, std::string::npos) << report;
    EXPECT_LT(best, worst);
  }
}

TEST(Target, AFailedCalculationIsNoCrossing) {
  // The calculation fails from 1.5 to 2.5: the change from meeting to not
  // meeting lies inside it and is not reported as a crossing.
  const auto faulty = [](double v) {
    if (v > 1.5 && v < 2.5) {
      // ok stays unset, which makes this row a failed calculation.
      StudyRow row;
      row.error = "X.DAT: ERROR IN LINE 5012  ERROR CODE 11";
      return row;
    }
    return row_with_total(static_cast<Single>(v));
  };
  const TargetQuestion q = question_over(1, 3, 2, 0.002);
  const TargetAnswer answer = answer_target(q, faulty);
  EXPECT_TRUE(answer.crossings.empty());
  // The failed values are kept and reported, so the lack of a crossing is not left unexplained.
  EXPECT_FALSE(answer.failures.empty());
  EXPECT_NE(format_target_answer(q, answer, "").find("failed calculations"), std::string::npos);
}

TEST(Target, RefusesUnsoundQuestions) {
  TargetQuestion q;
  std::string error;
  // In turn: no interval, ends reversed, ends equal, an unknown field, a third part, an end that
  // is not a number, a negative distance, and ends too large for a Single.
  for (const char* bad :
       {"footing_scale", "footing_scale=2:1", "footing_scale=1:1", "x=1:2", "footing_scale=1:2:3",
        "footing_scale=a:2", "sw_distance=-1:3", "tower_height=1e200:1e201"}) {
    EXPECT_FALSE(parse_target_interval(bad, q, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  ASSERT_TRUE(parse_target_interval("tower_height=30:50", q, error));
  EXPECT_EQ(q.field, SweepField::tower_height);
  // The interval is 20 wide and 0.02 is a thousandth of that.
  EXPECT_DOUBLE_EQ(default_tolerance(q), 0.02);
  q.tolerance = default_tolerance(q);
  EXPECT_FALSE(question_refused(q));
  for (int samples : {1, 100001}) {
    // A copy of the question accepted above with one member changed, so only that member can cause
    // the refusal.
    TargetQuestion bad = q;
    bad.samples = samples;
    EXPECT_TRUE(question_refused(bad)) << samples;
  }
  // 20 is the full width of the interval from 30 to 50, which is already too coarse.
  for (double tolerance : {0.0, -1.0, 20.0}) {
    TargetQuestion bad = q;
    bad.tolerance = tolerance;
    EXPECT_TRUE(question_refused(bad)) << tolerance;
  }
}

TEST(Fields, ShieldWireDistanceKeepsEachSideAndFootingValueIsUniform) {
  LineData line = taven::testing::base_case_with_sags(build_1_7());
  // Both wires move to 4.5 from the centreline and keep their signs, so they stay on opposite
  // sides.
  const LineData apart = apply_sweep_value(line, SweepField::sw_distance, 4.5);
  EXPECT_EQ(apart.sw_x[1], -4.5f);
  EXPECT_EQ(apart.sw_x[2], 4.5f);
  EXPECT_EQ(apart.sw_height, line.sw_height);
  const LineData uniform = apply_sweep_value(line, SweepField::footing_value, 25);
  // These arrays are used from index 1, so the loop includes FOOTING_VALUES itself.
  for (int k = 1; k <= FOOTING_VALUES; ++k) EXPECT_EQ(uniform.footing_percentile[k], 25) << k;

  EXPECT_FALSE(field_refused(line, SweepField::sw_distance));
  line.sw_x[1] = 0;  // one wire on the centreline: it has no side to keep
  EXPECT_TRUE(field_refused(line, SweepField::sw_distance));
  EXPECT_FALSE(field_refused(line, SweepField::sw_height));
  EXPECT_TRUE(value_refused(SweepField::sw_distance, -1));
  EXPECT_FALSE(value_refused(SweepField::sw_height, -1));
  EXPECT_TRUE(value_refused(SweepField::tower_height, 1e39));  // beyond a Single

  std::string error;
  EXPECT_FALSE(parse_sweep("sw_distance=-2:2:1", error));
  // The start, 1, would be accepted; the far end is what does not fit a Single, so checking only
  // the first value would miss it.
  EXPECT_FALSE(parse_sweep("span_length=1:1e39:1e38", error));
  EXPECT_TRUE(parse_sweep("footing_value=10:50:10", error));
  // Every field's help says what it changes and in which units.
  const std::string help = sweep_fields_help();
  for (const auto& f : sweep_fields()) {
    EXPECT_NE(help.find(std::string(f.name)), std::string::npos) << f.name;
    EXPECT_TRUE(f.description.find('(') != std::string_view::npos) << f.name;
  }
}

TEST(Fields, ScalingMovesEveryValueOfTheField) {
  LineData line = taven::testing::base_case_with_sags(build_1_7());
  // Phase 2 gets a length of its own to show that each phase is scaled from its own value: 3
  // becomes 4.5 and 4 becomes 6.
  line.insulation_length[2] = 4;
  const LineData up = scale_field(line, SweepField::insulation_length, 1.5);
  EXPECT_EQ(up.insulation_length[1], 4.5f);
  EXPECT_EQ(up.insulation_length[2], 6.0f);
  const LineData closer = scale_field(line, SweepField::sw_distance, 0.5);
  EXPECT_EQ(closer.sw_x[1], -1.5f);
  EXPECT_EQ(closer.sw_x[2], 1.5f);
  const LineData footing = scale_field(line, SweepField::footing_scale, 0.5);
  EXPECT_EQ(footing.footing_percentile[1], 50);
  EXPECT_EQ(footing.footing_percentile[10], 5);
  // The factor is a float widened to double, and the product is rounded to Single once. The
  // expected value follows the same steps because the comparison is exact.
  EXPECT_EQ(scale_field(line, SweepField::span_length, 1.1f).span_length,
            static_cast<Single>(300 * static_cast<double>(1.1f)));
}

TEST(Sensitivity, RanksTheFieldsByTheirLargestEffectOnThePrintedTotal) {
  const LineData line = taven::testing::base_case_with_sags(build_1_7());
  const auto figures = [](const LineData& l) { return study_line("BASE", l, {}, std::nullopt); };
  const SensitivityTable table = sensitivity_table(line, 0.1, RateUnits::km, figures);
  // The loop dereferences each effect, so an incomplete table must stop the test here.
  ASSERT_TRUE(sensitivity_complete(table));
  ASSERT_EQ(table.entries.size(), 7u);  // every field but footing_value
  const double base = printed_figure(table.base, {RateKind::total, RateUnits::km});
  // Starts far above the effects so that the first entry passes; after that no entry may exceed
  // the one before it.
  double previous = 1e9;
  for (const auto& e : table.entries) {
    EXPECT_NE(e.field, SweepField::footing_value);
    // Each end is the single run of the moved line.
    const StudyRow down = figures(scale_field(line, e.field, 0.9));
    // Compared exactly: the table must hold the result of running this very line, scaled by 0.9.
    EXPECT_EQ(e.down.total_km, down.total_km) << sweep_field_info(e.field).name;
    const double d = printed_figure(e.down, {RateKind::total, RateUnits::km});
    const double u = printed_figure(e.up, {RateKind::total, RateUnits::km});
    // The effect is the larger of the two moves away from the base. With a base of 2.000 and ends
    // of 2.300 and 2.200 it would be 0.300, not the 0.100 between the ends.
    EXPECT_NEAR(*e.effect, std::max(std::fabs(d - base), std::fabs(u - base)), 1e-9);
    EXPECT_LE(*e.effect, previous);
    previous = *e.effect;
  }
  // Shield-wire height raises the total both ways on the base case: its
  // effect is not the small difference of its two ends.
  EXPECT_EQ(table.entries.front().field, SweepField::sw_height);
  const std::string text = format_sensitivity_table(table, line);
  // The newline before each name ties it to the start of a table line. If both names were missing,
  // both searches would give npos and this check would fail.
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
      // Tower height is a single value, so the moved value itself is shown: 40 x 0.9 = 36.
      EXPECT_EQ(e.down_value, "36");
    }
  }

  LineData bare = line;
  // With no shield wires, their height and distance cannot be varied: the seven entries become
  // five, and two are listed as skipped.
  bare.shield_wire_count = 0;
  const SensitivityTable unshielded = sensitivity_table(bare, 0.1, RateUnits::mi, figures);
  EXPECT_EQ(unshielded.entries.size(), 5u);
  EXPECT_EQ(unshielded.skipped.size(), 2u);
}

// The percent sign is required, and the share must lie strictly between 0% and 100%. At 100% the
// downward factor, 1 minus the share, would be 0.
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

TEST(HeatMap, CellsColourScaleAndTheEdgeOfTheCellsThatMeet) {
  HeatMapData map;
  map.title = "Total";
  map.x = {1, 2, 3};
  map.y = {10, 20};
  // The outer index is x and the inner one y, so {3, 4} holds x = 2 at y = 10 and y = 20. The NaN
  // marks a failed cell.
  map.cells = {{1, 2}, {3, 4}, {5, std::nan("")}};
  // The texts are handed over apart from the numbers and in the same shape; the failed cell has an
  // empty one.
  map.cell_texts = {{"1.000", "2.000"}, {"3.000", "4.000"}, {"5.000", ""}};
  map.at_most = 3.5;
  map.target_label = "at most 3.5";
  const std::string svg = render_heat_map(map);
  // Meeting: (1,10) (1,20) (2,10). Edges: (1,20)|(2,20), (2,10)|(3,10) and
  // (2,10) under (2,20); none to the failed cell.
  EXPECT_EQ(count(svg, "stroke-width=\"3\""), 3u + 1u) << svg;  // and the legend's sample
  EXPECT_EQ(count(svg, "fill=\"#bdbdbd\""), 2u);                // the failed cell and its legend
  EXPECT_NE(svg.find(">3.000<"), std::string::npos);
  EXPECT_NE(svg.find("linearGradient"), std::string::npos);
  EXPECT_NE(svg.find(">1<"), std::string::npos);  // the colour scale's values
  EXPECT_NE(svg.find(">5<"), std::string::npos);
  // heat_colour takes a place on the scale, and 0 and 1 are its two ends.
  EXPECT_EQ(heat_colour(0), "#ffffcc");
  EXPECT_EQ(heat_colour(1), "#67000d");
}

TEST(Svg, TextFromAFileCannotBreakTheDocument) {
  EXPECT_EQ(svg_escape("A<B & \"C\""), "A&lt;B &amp; &quot;C&quot;");
  EXPECT_EQ(svg_escape("bell\x07 tab\t"), "bell? tab?");
  EXPECT_EQ(svg_escape("caf\xc3\xa9"), "caf\xc3\xa9");    // well-formed UTF-8 kept
  // Each stray byte becomes one question mark: e2 82 is a three-byte character cut short, so it
  // gives two.
  EXPECT_EQ(svg_escape("\xff\xc3 x\xe2\x82"), "?? x??");  // stray bytes
  // These bytes would decode to U+D800, which UTF-8 does not allow, so all three are replaced.
  EXPECT_EQ(svg_escape("\xed\xa0\x80"), "???");           // a surrogate
}

}  // namespace
}  // namespace taven::study
