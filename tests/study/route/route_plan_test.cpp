// The route's plan on small routes of real lines (two and three sections,
// up to twelve measured towers each) against a brute force over every
// split of the towers: each section's line computed with each count treated,
// the route added up for each combination of counts.
#include "study/route/route_plan.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/study/route/route_test_files.h"

namespace taven::study {
namespace {

using testing::RouteFolder;

// The answer of the exhaustive search for one target. fewest stays empty when no split of the
// towers brings the figure down to at_most, and figure_at_fewest has a meaning only when fewest is
// set. best starts at k = 0, the untreated route, and cannot rise from one k to the next.
struct Brute {
  std::optional<size_t> fewest;
  double figure_at_fewest = 0;
  std::vector<double> best;  // lowest printed figure with at most k towers
};

// Computes each measured section once per count of treated towers and then only adds up stored
// rows for each combination, so the costly line runs grow with the sum of the counts, not their
// product. before must hold its sections in the order of route.sections, since both are indexed by
// the same s.
Brute brute_force(const Route& route, const RouteFigures& before, const RouteTarget& target) {
  // Each measured section's rows, count by count.
  std::vector<size_t> measured;
  std::vector<std::vector<StudyRow>> rows_of(route.sections.size());
  for (size_t s = 0; s < route.sections.size(); ++s) {
    const RouteSection& section = route.sections[s];
    if (!section.measured) continue;
    measured.push_back(s);
    std::vector<Single> values;
    for (const auto& tower : section.worst_first) values.push_back(tower.ohms);
    // The bound is included: rows_of[s][c] is the section with c towers treated, c = 0 being the
    // section as measured. The size is thus one more than the most towers it can treat, hence the
    // - 1 in the sum below.
    for (size_t c = 0; c <= towers_above(values, target.treated_ohms); ++c)
      rows_of[s].push_back(section_row(
          section, with_footing(section.line, treated_distribution(values, target.treated_ohms, c)),
          StudyOptions{}));
  }
  size_t most = 0;
  for (size_t s : measured) most += rows_of[s].size() - 1;
  Brute brute;
  std::vector<double> exactly(most + 1, std::numeric_limits<double>::infinity());
  std::vector<size_t> counts(measured.size(), 0);
  while (true) {
    std::vector<StudyRow> rows;
    // Sections without measured towers keep these rows; the measured ones are replaced below.
    for (const SectionFigures& s : before.sections) rows.push_back(s.row);
    size_t towers = 0;
    for (size_t m = 0; m < measured.size(); ++m) {
      rows[measured[m]] = rows_of[measured[m]][counts[m]];
      towers += counts[m];
    }
    const double figure = target_figure(add_up_route(route, rows).route, target);
    exactly[towers] = std::min(exactly[towers], figure);
    size_t m = 0;
    // Steps counts like an odometer, first section fastest: with 3 and 2 rows it goes 00, 10, 20,
    // 01, 11, 21. When the last digit wraps too, m reaches counts.size() and the search ends. A
    // route with no measured section stops after its one untreated pass.
    for (; m < counts.size(); ++m) {
      if (++counts[m] < rows_of[measured[m]].size()) break;
      counts[m] = 0;
    }
    if (m == counts.size()) break;
  }
  double lowest = std::numeric_limits<double>::infinity();
  for (size_t k = 0; k <= most; ++k) {
    // The running minimum turns "exactly k towers" into "at most k": 5.0, 4.2, 4.3 becomes 5.0,
    // 4.2, 4.2. The loop goes on after the target is met, so best covers each k up to most.
    lowest = std::min(lowest, exactly[k]);
    brute.best.push_back(lowest);
    if (!brute.fewest && lowest <= target.at_most) {
      brute.fewest = k;
      brute.figure_at_fewest = lowest;
    }
  }
  return brute;
}

std::string towers_file(const std::vector<double>& ohms) {
  std::string text = "ohm\n";
  for (double v : ohms) text += std::to_string(v) + "\n";
  return text;
}

TEST(RoutePlan, EqualsTheBruteForceOverEverySplitOfTheTowers) {
  RouteFolder folder;
  folder.write("a.csv", towers_file({160, 35, 220, 61.5, 12, 90, 44, 18.5, 140, 75, 300, 9}));
  folder.write("b.csv", towers_file({55, 240, 30, 110, 95, 15, 70, 180, 25, 130}));
  folder.write("c.csv", towers_file({400, 22, 85, 60, 150, 40}));
  const std::string head = "section,line,length,flash_density,measured\n";
  // The second route puts an unmeasured section between measured ones, so a section's place among
  // the measured differs from its place in the route: B is measured[1] but sections[2].
  const std::vector<std::string> routes = {
      head + "A,BASE.DAT,14.2,6.2,a.csv\nB,BASE.DAT,9.5,,b.csv\n",
      head +
          "A,BASE.DAT,3.1,,a.csv\nPlain,BASE.DAT,20,2,\nB,BASE.DAT,9.5,8,b.csv\n"
          "C,BASE.DAT,6,,c.csv\n",
  };
  int cases = 0;
  int met_with_towers = 0;
  int not_met = 0;
  for (const std::string& text : routes) {
    const Route route = folder.route(text);
    const RouteFigures before = add_up_route(route, compute_route(route, StudyOptions{}, 2));
    for (const RouteTargetKind kind : {RouteTargetKind::rate, RouteTargetKind::per_year}) {
      for (const RateChoice rate : {RateChoice{RateKind::total, RateUnits::km},
                                    RateChoice{RateKind::backflash, RateUnits::mi}}) {
        RouteTarget target;
        target.treated_ohms = 20;
        target.kind = kind;
        target.rate = rate;
        const double untreated = target_figure(before.route, target);
        for (const double share : {1.0, 0.9, 0.75, 0.6, 0.45, 0.3, 0.15}) {
          // A share of 1.0 sets the target at the untreated figure itself, so equality has to
          // count as met; the small shares are there to give targets out of reach.
          target.at_most = untreated * share;
          const Brute brute = brute_force(route, before, target);
          const RoutePlan plan = plan_route(route, before, target, StudyOptions{}, 3, {});
          SCOPED_TRACE(text + " at most " + std::to_string(target.at_most));
          EXPECT_EQ(plan.met, brute.fewest.has_value());
          if (brute.fewest) {
            EXPECT_EQ(plan.towers, *brute.fewest);
            // Compared without a tolerance: both sides come from add_up_route and target_figure,
            // so an equal split must give the same double.
            EXPECT_EQ(target_figure(plan.after.route, target), brute.figure_at_fewest);
            EXPECT_LE(target_figure(plan.after.route, target), target.at_most);
          }
          // Asserted, as the loop below indexes by it. This holds for unmet targets too, where
          // plan.towers is not checked against the brute force.
          ASSERT_EQ(plan.best.size(), plan.towers + 1);
          for (size_t k = 0; k < plan.best.size(); ++k) EXPECT_EQ(plan.best[k], brute.best[k]);
          size_t towers = 0;
          for (const SectionTreatment& t : plan.treatments) towers += t.treated;
          EXPECT_EQ(towers, plan.towers);
          ++cases;
          if (plan.met && plan.towers > 0) ++met_with_towers;
          if (!plan.met) ++not_met;
        }
      }
    }
  }
  // 2 routes x 2 kinds x 2 rates x 7 shares = 56. The two bounds below keep the test from passing
  // on targets that are nearly all met untreated, or nearly all met.
  EXPECT_EQ(cases, 56);
  EXPECT_GT(met_with_towers, 15);
  EXPECT_GT(not_met, 4);
}

// A returned text is the refusal and an empty result means target has been filled in. The same
// target is passed to each call, so kind is checked after each accepted one to show that it was
// set anew.
TEST(RoutePlan, ATargetIsOneQuestionOrRefusedWithWhy) {
  RouteTarget target;
  const RateChoice total{RateKind::total, RateUnits::km};
  EXPECT_FALSE(route_target_refused("10", 3.0, std::nullopt, total, target));
  EXPECT_EQ(target.kind, RouteTargetKind::rate);
  EXPECT_EQ(target.treated_ohms, 10.0f);
  EXPECT_FALSE(route_target_refused("10", std::nullopt, 2.5, total, target));
  EXPECT_EQ(target.kind, RouteTargetKind::per_year);
  EXPECT_EQ(route_target_refused("10", std::nullopt, std::nullopt, total, target),
            "--improve-to needs a target: --at-most RATE or --at-most-per-year N");
  EXPECT_TRUE(route_target_refused("10", 3.0, 2.0, total, target));
  EXPECT_EQ(route_target_refused("0", 3.0, std::nullopt, total, target),
            "--improve-to: '0' is not a positive resistance");
  EXPECT_TRUE(route_target_refused("10", 3.0, std::nullopt,
                                   RateChoice{RateKind::shielding, RateUnits::km}, target));
  // NaN compares false with everything, so a check such as "at most is below 0" would let it
  // through.
  EXPECT_TRUE(route_target_refused("10", std::numeric_limits<double>::quiet_NaN(), std::nullopt,
                                   total, target));
}

}  // namespace
}  // namespace taven::study
