// taven-study target: crossings of the printed rate, plain answers, refused questions.
#include "study/questions/target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "study/lines/line_study.h"
#include "study/output/rate_text.h"
#include "study/questions/sweep.h"
#include "support/sample_lines.h"

namespace taven::study {
namespace {

// Lets a test choose the rate as a plain function of the swept value, without running a line.
// Setting ok marks the calculation as successful; the failing case further down leaves it unset
// and fills error instead.
StudyRow row_with_total(Single total) {
  StudyRow row;
  row.ok = true;
  row.total_km = total;
  return row;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// The field is left at its default, which is why the reports checked below speak of footing_scale.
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
  // With the rate equal to the value, the crossing must lie where the printed figure changes, at
  // 2.0005, and not at 2 where the stored rate passes the limit.
  const TargetAnswer answer =
      answer_target(q, [](double v) { return row_with_total(static_cast<Single>(v)); });
  ASSERT_EQ(answer.crossings.size(), 1u);
  const TargetCrossing& c = answer.crossings[0];
  EXPECT_TRUE(c.met_below);
  EXPECT_GT(c.meets.value, 2.0004);
  EXPECT_LT(c.meets.value, 2.0005);
  EXPECT_EQ(printed_rate(c.meets.row.total_km), "2.000");
  EXPECT_EQ(printed_rate(c.fails.row.total_km), "2.001");
  // No absolute value is needed: the target is met below the crossing, so the failing end is the
  // higher one.
  EXPECT_LE(c.fails.value - c.meets.value, q.tolerance);
}

TEST(Target, ARateThatIsNotMonotoneGivesEveryCrossing) {
  // A valley: met between 4 and 6, and again from 9.5 (at most 1).
  const auto valley = [](double v) {
    // At 8 the rate jumps from 3 to 2.5, both above the limit of 1, so the jump adds no crossing.
    // The second branch falls to 1 at 9.5.
    const double rate = v < 8 ? std::fabs(v - 5) : 10.5 - v;
    return row_with_total(static_cast<Single>(rate));
  };
  const TargetQuestion q = question_over(0, 10, 1, 0.01);
  const TargetAnswer answer = answer_target(q, valley);
  ASSERT_EQ(answer.crossings.size(), 3u);
  EXPECT_FALSE(answer.crossings[0].met_below);
  // The printed figure still meets the target at a rate just under 1.0005, so the edge is near
  // 3.9995. With the two ends at most 0.01 apart, the meeting end stays within 0.01 of 4.
  EXPECT_NEAR(answer.crossings[0].meets.value, 4, 0.01);
  EXPECT_TRUE(answer.crossings[1].met_below);
  EXPECT_NEAR(answer.crossings[1].meets.value, 6, 0.01);
  EXPECT_FALSE(answer.crossings[2].met_below);
  EXPECT_NEAR(answer.crossings[2].meets.value, 9.5, 0.01);
  for (const auto& c : answer.crossings) {
    EXPECT_TRUE(c.meets.meets);
    EXPECT_FALSE(c.fails.meets);
    // The failing end lies below the meeting end at the first and third crossings and above it at
    // the second, hence the absolute value.
    EXPECT_LE(std::fabs(c.fails.value - c.meets.value), q.tolerance);
  }
  const std::string report = format_target_answer(q, answer, "m");
  EXPECT_EQ(count(report, "Crossing "), 3u) << report;
  const auto& c = answer.crossings;
  // Stretches run between meeting ends: the first two crossings open and close one, and the third
  // opens another that lasts to the end of the interval, 10.
  const std::string stretches = "Met for footing_scale from " + shortest_decimal(c[0].meets.value) +
                                " to " + shortest_decimal(c[1].meets.value) + " and from " +
                                shortest_decimal(c[2].meets.value) + " to 10 m";
  EXPECT_NE(report.find(stretches), std::string::npos) << report;
}

TEST(Target, NoValueOrEveryValueIsSaidPlainlyWithBestAndWorst) {
  const auto rising = [](double v) { return row_with_total(static_cast<Single>(v)); };
  struct Case {
    double at_most;
    // The rate runs from 1 to 3, so a limit of 0.5 lies below all of it and 3.5 above all of it.
    const char* says;
  } cases[] = {{0.5, "No value of footing_scale from 1 to 3 meets the target"},
               {3.5, "Every value of footing_scale from 1 to 3 meets the target"}};
  for (const auto& c : cases) {
    const TargetQuestion q = question_over(1, 3, c.at_most, 0.002);
    const TargetAnswer answer = answer_target(q, rising);
    // False in both cases, even where every value meets, so this result alone does not tell
    // whether the target is met.
    EXPECT_FALSE(target_found(answer));
    const std::string report = format_target_answer(q, answer, "");
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    // Best 1.000 first, worst 3.000 after it.
    const size_t best = report.find("  1  ");
    // The double spaces pick out a table column; the sentence "from 1 to 3" has single spaces and
    // cannot match.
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
    // The bounds are strict, so 1.5 still meets the target and 2.5 still misses it. The change at
    // 2.0005 falls where no rate exists.
    if (v > 1.5 && v < 2.5) {
      StudyRow row;
      row.error = "X.DAT: ERROR IN LINE 5012  ERROR CODE 11";
      return row;
    }
    return row_with_total(static_cast<Single>(v));
  };
  const TargetQuestion q = question_over(1, 3, 2, 0.002);
  const TargetAnswer answer = answer_target(q, faulty);
  EXPECT_TRUE(answer.crossings.empty());
  EXPECT_FALSE(answer.failures.empty());
  EXPECT_NE(format_target_answer(q, answer, "").find("failed calculations"), std::string::npos);
}

TEST(Target, RefusesUnsoundQuestions) {
  TargetQuestion q;
  std::string error;
  // In order: no interval, ends reversed, an empty interval, an unknown field, a third number, an
  // end that is no number, a negative distance, and heights too large for a single.
  for (const char* bad :
       {"footing_scale", "footing_scale=2:1", "footing_scale=1:1", "x=1:2", "footing_scale=1:2:3",
        "footing_scale=a:2", "sw_distance=-1:3", "tower_height=1e200:1e201"}) {
    EXPECT_FALSE(parse_target_interval(bad, q, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  ASSERT_TRUE(parse_target_interval("tower_height=30:50", q, error));
  EXPECT_EQ(q.field, SweepField::tower_height);
  // The interval is 20 wide, so 0.02 is a thousandth of it.
  EXPECT_DOUBLE_EQ(default_tolerance(q), 0.02);
  // question_refused judges the tolerance too, so it is filled in first. The accepted question
  // then serves as the base for the copies below, each of which changes one setting, so a refusal
  // can only come from that setting.
  q.tolerance = default_tolerance(q);
  EXPECT_FALSE(question_refused(q));
  // One sample cannot show a change between two values; 100001 tests the upper limit.
  for (int samples : {1, 100001}) {
    TargetQuestion bad = q;
    bad.samples = samples;
    EXPECT_TRUE(question_refused(bad)) << samples;
  }
  // 20 is the full width of 30 to 50, so a tolerance as wide as the interval is refused along with
  // zero and negative ones.
  for (double tolerance : {0.0, -1.0, 20.0}) {
    TargetQuestion bad = q;
    bad.tolerance = tolerance;
    EXPECT_TRUE(question_refused(bad)) << tolerance;
  }
}

}  // namespace
}  // namespace taven::study
