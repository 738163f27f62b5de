// The fewest towers over a route's sections: the programme against a brute
// force over every split of the towers, on curves of every shape (rising,
// falling, flat, with counts that failed), on any number of threads and
// with the stages kept or computed again.
#include "study/route/fewest_towers_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace taven::study {
namespace {

struct Brute {
  std::vector<WideWhole> best;   // best[k]: lowest figure with at most k towers
  std::optional<size_t> fewest;  // towers of the smallest plan that meets the target
};

// Every split of the towers: each section at each count it offers.
Brute brute_force(const PlanQuestion& q) {
  size_t most = 0;
  for (const auto& s : q.sections) most += s.weight.size() - 1;
  constexpr WideWhole NONE = WideWhole(1) << 120;
  std::vector<WideWhole> exactly(most + 1, NONE);
  std::vector<size_t> counts(q.sections.size(), 0);
  while (true) {
    WideWhole figure = q.fixed;
    size_t towers = 0;
    bool possible = true;
    for (size_t s = 0; s < counts.size(); ++s) {
      const auto& w = q.sections[s].weight[counts[s]];
      if (!w) possible = false;
      if (possible) figure += *w;
      towers += counts[s];
    }
    if (possible) exactly[towers] = std::min(exactly[towers], figure);
    size_t s = 0;
    for (; s < counts.size(); ++s) {
      if (++counts[s] < q.sections[s].weight.size()) break;
      counts[s] = 0;
    }
    if (s == counts.size()) break;
  }
  Brute brute;
  WideWhole lowest = NONE;
  for (size_t k = 0; k <= most; ++k) {
    lowest = std::min(lowest, exactly[k]);
    brute.best.push_back(lowest);
    if (!brute.fewest && lowest <= q.at_most) brute.fewest = k;
  }
  return brute;
}

// A section of up to `most` towers: a falling curve with steps up, plateaus
// and counts that failed (never the count 0).
SectionChoices random_section(std::mt19937& random, size_t most) {
  SectionChoices section;
  const size_t towers = std::uniform_int_distribution<size_t>(0, most)(random);
  WideWhole w = std::uniform_int_distribution<int>(500, 5000)(random);
  section.weight.emplace_back(w);
  for (size_t c = 1; c <= towers; ++c) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind == 0) {
      section.weight.emplace_back();  // the calculation failed at this count
      continue;
    }
    if (kind == 1) w += std::uniform_int_distribution<int>(0, 300)(random);  // worse, or flat
    if (kind >= 2) w -= std::uniform_int_distribution<int>(0, 400)(random);
    section.weight.emplace_back(w);
  }
  return section;
}

void expect_equal_to_brute_force(const PlanQuestion& q, const PlanAnswer& a, const Brute& b) {
  WideWhole figure = q.fixed;
  size_t towers = 0;
  ASSERT_EQ(a.treated.size(), q.sections.size());
  for (size_t s = 0; s < q.sections.size(); ++s) {
    ASSERT_LT(a.treated[s], q.sections[s].weight.size());
    const auto& w = q.sections[s].weight[a.treated[s]];
    ASSERT_TRUE(w.has_value()) << "a count that failed was chosen";
    figure += *w;
    towers += a.treated[s];
  }
  EXPECT_EQ(towers, a.towers);
  EXPECT_EQ(figure, a.figure) << "the plan's figure is not the figure of its counts";
  EXPECT_EQ(a.met, b.fewest.has_value());
  if (b.fewest) {
    EXPECT_EQ(a.towers, *b.fewest);
    EXPECT_LE(a.figure, q.at_most);
    EXPECT_EQ(a.figure, b.best[*b.fewest]);
  } else {
    // The lowest figure there is, with the fewest towers for it.
    const WideWhole lowest = b.best.back();
    EXPECT_EQ(a.figure, lowest);
    const size_t first =
        static_cast<size_t>(std::find(b.best.begin(), b.best.end(), lowest) - b.best.begin());
    EXPECT_EQ(a.towers, first);
  }
  ASSERT_EQ(a.best.size(), a.towers + 1);
  for (size_t k = 0; k <= a.towers; ++k) EXPECT_EQ(a.best[k], b.best[k]) << "k = " << k;
}

TEST(FewestTowersPlan, EqualsTheBruteForceOverEverySplitOfTwoAndThreeSections) {
  std::mt19937 random(2024);
  int met = 0;
  int not_met = 0;
  for (int instance = 0; instance < 1500; ++instance) {
    PlanQuestion q;
    const size_t sections = 2 + instance % 2;
    for (size_t s = 0; s < sections; ++s) q.sections.push_back(random_section(random, 12));
    q.fixed = std::uniform_int_distribution<int>(0, 2000)(random);
    // Targets from below the lowest figure to above the untreated one.
    WideWhole untreated = q.fixed;
    for (const auto& s : q.sections) untreated += *s.weight[0];
    q.at_most = untreated - std::uniform_int_distribution<int>(-200, 4000)(random);
    const Brute brute = brute_force(q);
    SCOPED_TRACE("instance " + std::to_string(instance));
    for (unsigned jobs : {1u, 3u}) {
      expect_equal_to_brute_force(q, plan_fewest_towers(q, jobs), brute);
      // Only some stages kept, the others computed again to trace the plan.
      expect_equal_to_brute_force(q, plan_fewest_towers(q, jobs, 1), brute);
    }
    (brute.fewest ? met : not_met) += 1;
  }
  EXPECT_GT(met, 300);
  EXPECT_GT(not_met, 100);
}

TEST(FewestTowersPlan, ManySectionsGiveOnePlanWhateverTheThreadsAndTheStagesKept) {
  std::mt19937 random(7);
  PlanQuestion q;
  for (int s = 0; s < 40; ++s) q.sections.push_back(random_section(random, 30));
  WideWhole untreated = 0;
  for (const auto& s : q.sections) untreated += *s.weight[0];
  for (const WideWhole room :
       {WideWhole(0), WideWhole(2000), WideWhole(20000), WideWhole(1) << 40}) {
    q.at_most = untreated - room;
    const PlanAnswer one = plan_fewest_towers(q, 1);
    for (const PlanAnswer& other : {plan_fewest_towers(q, 8), plan_fewest_towers(q, 8, 1)}) {
      EXPECT_EQ(other.met, one.met);
      EXPECT_EQ(other.treated, one.treated);
      EXPECT_EQ(other.figure, one.figure);
      EXPECT_EQ(other.best, one.best);
    }
    if (one.met) {
      EXPECT_LE(one.figure, q.at_most);
      if (one.towers > 0) {
        EXPECT_GT(one.best[one.towers - 1], q.at_most);
      }
    }
    EXPECT_EQ(one.best.back(), one.figure);
  }
}

TEST(FewestTowersPlan, TheUntreatedRouteMeetingTheTargetNeedsNoTower) {
  PlanQuestion q;
  q.sections = {SectionChoices{{100, 50, 10}}, SectionChoices{{200, 100}}};
  q.fixed = 5;
  q.at_most = 305;
  const PlanAnswer a = plan_fewest_towers(q, 2);
  EXPECT_TRUE(a.met);
  EXPECT_EQ(a.towers, 0u);
  EXPECT_EQ(a.figure, 305);
  EXPECT_EQ(a.best, std::vector<WideWhole>{305});
  // One tower less in room: the second section's one tower (100 down) beats
  // the first's one (50 down) and meets 205 with one tower.
  q.at_most = 205;
  const PlanAnswer b = plan_fewest_towers(q, 2);
  EXPECT_EQ(b.towers, 1u);
  EXPECT_EQ(b.treated, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(b.best, (std::vector<WideWhole>{305, 205}));
}

TEST(FewestTowersPlan, ChangesTooLargeForExactPlanningAreRefused) {
  PlanQuestion q;
  q.sections = {SectionChoices{{WideWhole(1) << 70, 0}}};
  q.at_most = 0;
  EXPECT_THROW(plan_fewest_towers(q, 1), std::overflow_error);
}

}  // namespace
}  // namespace taven::study
