// The fewest towers to treat: the first count, from none up, whose printed
// rate meets the target, computed in order on any number of threads.
#include "study/footing/tower_treatment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace taven::study {
namespace {

// A stand-in for the line: its total per 100 km-years is a function of the
// ten footing values.
using RateOfFooting = std::function<double(const FootingDistribution&)>;

StudyRow row_with_total(double total) {
  StudyRow row;
  row.ok = true;
  row.total_km = static_cast<Single>(total);
  return row;
}

double sum_over_hundred(const FootingDistribution& f) {
  return std::accumulate(f.begin() + 1, f.end(), 0.0) / 100;
}

std::vector<Single> twenty_towers() {
  std::vector<Single> v;
  for (int i = 20; i >= 1; --i) v.push_back(static_cast<Single>(5 * i));  // 100 down to 5
  return v;
}

struct Search {
  TreatmentAnswer answer;
  std::vector<size_t> seen;  // the counts handed on, in order
  std::vector<double> rates;
};

Search search(const std::vector<Single>& values, Single treated_ohms, double at_most,
              const RateOfFooting& rate, unsigned jobs) {
  TreatmentQuestion q;
  q.treated_ohms = treated_ohms;
  q.at_most = at_most;
  Search s;
  s.answer = fewest_towers_to_treat(
      values, q, jobs, [&](const FootingDistribution& f) { return row_with_total(rate(f)); },
      [&](const TreatmentStep& step) {
        s.seen.push_back(step.treated);
        s.rates.push_back(printed_figure(step.row, q.rate));
      });
  return s;
}

// The first count whose printed total is at most the target, by trying each.
std::optional<size_t> first_meeting(const std::vector<Single>& values, Single treated_ohms,
                                    double at_most, const RateOfFooting& rate) {
  for (size_t c = 0; c <= towers_above(values, treated_ohms); ++c)
    if (printed_value(static_cast<Single>(rate(treated_distribution(values, treated_ohms, c)))) <=
        at_most)
      return c;
  return std::nullopt;
}

TEST(TowerTreatment, TheFirstCountThatMeetsIsTheAnswerOnAnyNumberOfThreads) {
  const std::vector<Single> values = twenty_towers();
  // A rate that falls with treatment, and one that dips and rises again.
  const RateOfFooting falling = sum_over_hundred;
  const RateOfFooting dipping = [](const FootingDistribution& f) {
    return std::fabs(sum_over_hundred(f) - 4.2);
  };
  const struct {
    const char* what;
    RateOfFooting rate;
    double at_most;
  } cases[] = {
      {"falling", falling, 4.0},
      {"falling, met at once", falling, 6.0},
      {"falling, met late", falling, 2.65},
      {"dipping", dipping, 0.1},
  };
  for (const auto& c : cases) {
    const std::optional<size_t> expected = first_meeting(values, 10, c.at_most, c.rate);
    ASSERT_TRUE(expected) << c.what;
    for (unsigned jobs : {1u, 3u, 8u}) {
      const Search s = search(values, 10, c.at_most, c.rate, jobs);
      ASSERT_TRUE(s.answer.fewest) << c.what;
      EXPECT_EQ(s.answer.fewest->treated, *expected) << c.what << " jobs " << jobs;
      EXPECT_TRUE(s.answer.fewest->meets);
      EXPECT_EQ(s.answer.fewest->footing, treated_distribution(values, 10, *expected));
      EXPECT_FALSE(s.answer.best);
      EXPECT_EQ(s.answer.above, 18u);  // 100 down to 15 are above 10 ohm
      // Every count from none to the answer, in order, and nothing beyond.
      std::vector<size_t> counts(*expected + 1);
      std::iota(counts.begin(), counts.end(), size_t{0});
      EXPECT_EQ(s.seen, counts) << c.what << " jobs " << jobs;
      for (size_t i = 0; i + 1 < s.rates.size(); ++i) EXPECT_GT(s.rates[i], c.at_most);
      EXPECT_EQ(s.answer.before.treated, 0u);
      EXPECT_EQ(s.answer.before.footing, treated_distribution(values, 10, 0));
    }
  }
}

TEST(TowerTreatment, WhenTreatingEveryTowerDoesNotMeetTheBestRateIsKept) {
  const std::vector<Single> values = twenty_towers();
  const RateOfFooting dipping = [](const FootingDistribution& f) {
    return 1 + std::fabs(sum_over_hundred(f) - 4.2);
  };
  const Search s = search(values, 10, 0.5, dipping, 4);
  EXPECT_FALSE(s.answer.fewest);
  ASSERT_TRUE(s.answer.best);
  EXPECT_EQ(s.seen.size(), 19u);  // none to all 18 above 10 ohm
  const double lowest = *std::min_element(s.rates.begin(), s.rates.end());
  EXPECT_EQ(printed_figure(s.answer.best->row, RateChoice{}), lowest);
  EXPECT_EQ(s.rates[s.answer.best->treated], lowest);
  // The first of equal best rates.
  EXPECT_EQ(std::find(s.rates.begin(), s.rates.end(), lowest) - s.rates.begin(),
            static_cast<std::ptrdiff_t>(s.answer.best->treated));

  // No tower above the treatment: only the measured footing is computed.
  const Search none = search(values, 100, 0.5, sum_over_hundred, 4);
  EXPECT_EQ(none.answer.above, 0u);
  EXPECT_EQ(none.seen, std::vector<size_t>{0});
  EXPECT_FALSE(none.answer.fewest);
}

TEST(TowerTreatment, AFailedCalculationIsNoAnswer) {
  const std::vector<Single> values = twenty_towers();
  TreatmentQuestion q;
  q.treated_ohms = 10;
  q.at_most = 4.0;
  const std::optional<size_t> meets_at = first_meeting(values, 10, 4.0, sum_over_hundred);
  ASSERT_TRUE(meets_at);
  // The count that would meet fails; the next one is the answer.
  size_t calls = 0;
  const TreatmentAnswer answer = fewest_towers_to_treat(
      values, q, 2,
      [&](const FootingDistribution& f) {
        StudyRow row = row_with_total(sum_over_hundred(f));
        if (f == treated_distribution(values, 10, *meets_at)) {
          row.ok = false;
          row.error = "X.DAT: ERROR IN LINE 5217  ERROR CODE 11";
        }
        return row;
      },
      [&](const TreatmentStep&) { ++calls; });
  ASSERT_TRUE(answer.fewest);
  EXPECT_EQ(answer.fewest->treated, *meets_at + 1);
  ASSERT_EQ(answer.failures.size(), 1u);
  EXPECT_EQ(answer.failures[0].error, "X.DAT: ERROR IN LINE 5217  ERROR CODE 11");
  EXPECT_EQ(calls, *meets_at + 2);
}

}  // namespace
}  // namespace taven::study
