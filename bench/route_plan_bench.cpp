// Where treating towers pays most on a long route: 1,000 sections of 300
// measured towers each (the base case with its length, lightning level and
// footing varied by section), planned on every core as `taven-study route
// --improve-to` plans it: every count of every section computed (301,000
// calculations), then the exact programme over them. With a target met by
// a quarter of the towers or so, and with one no plan meets (the programme
// then runs over every tower); and the programme alone on the same curves.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <random>
#include <string>

#include "parallel/ordered_parallel_map.h"
#include "study/footing/footing_distribution.h"
#include "study/route/route_figures.h"
#include "study/route/route_plan.h"
#include "support/sample_lines.h"

namespace {

using namespace taven;
using namespace taven::study;

constexpr int SECTIONS = 1000;

// The process's peak memory so far, MB (run one benchmark a process to have
// its own).
double peak_megabytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}
constexpr int TOWERS = 300;

// The route, made once: section n has a length of 5 to 30 km, 15 to 75
// thunder days and towers spread log-normally about a median of 25 to 85 ohm.
const Route& long_route() {
  static const Route route = [] {
    Route r;
    r.file = "long route";
    std::mt19937 random(31);
    for (int n = 0; n < SECTIONS; ++n) {
      RouteSection section;
      section.row = static_cast<size_t>(n) + 2;
      section.name = "S" + std::to_string(n);
      section.label = "long route row " + std::to_string(section.row);
      section.line_file = "BASE.DAT";
      section.line = testing::base_case_with_sags(build_1_7());
      section.line.thunder_days = static_cast<Single>(15 + (n * 7) % 61);
      section.length = WideWhole(5000000) + WideWhole((n * 977) % 25000) * 1000;
      section.measured = true;
      std::lognormal_distribution<double> ohms(std::log(25.0 + (n * 13) % 61), 0.6);
      for (int t = 0; t < TOWERS; ++t) {
        MeasuredTower tower;
        tower.ohms = static_cast<Single>(std::round(ohms(random) * 10) / 10);
        tower.row = static_cast<size_t>(t) + 2;
        tower.id = "T" + std::to_string(t + 1);
        section.measured_footings.towers.push_back(tower);
      }
      section.worst_first = worst_first(section.measured_footings.towers);
      std::vector<Single> highest_first;
      for (const MeasuredTower& tower : section.worst_first) highest_first.push_back(tower.ohms);
      section.line = with_footing(section.line, footing_distribution(highest_first));
      r.sections.push_back(std::move(section));
    }
    return r;
  }();
  return route;
}

const RouteFigures& before() {
  static const RouteFigures figures =
      add_up_route(long_route(), compute_route(long_route(), StudyOptions{}, usable_cpus()));
  return figures;
}

RouteTarget target_at(double share) {
  RouteTarget target;
  target.treated_ohms = 10;
  target.kind = RouteTargetKind::rate;
  target.at_most = units_value(before().route.rates[4], RATE_DECIMALS) * share;
  return target;
}

// The whole plan: every count computed, then the programme.
void BM_PlanLongRoute(benchmark::State& state) {
  const RouteTarget target = target_at(static_cast<double>(state.range(0)) / 100);
  RoutePlan plan;
  for (auto _ : state) {
    plan = plan_route(long_route(), before(), target, StudyOptions{}, usable_cpus(), {});
    benchmark::DoNotOptimize(plan.towers);
  }
  state.counters["towers"] = static_cast<double>(plan.towers);
  state.counters["met"] = plan.met ? 1 : 0;
  state.counters["threads"] = usable_cpus();
  state.counters["peak_MB"] = peak_megabytes();
}
// A total of 80 % of the untreated route's, and 10 % (met by no plan).
BENCHMARK(BM_PlanLongRoute)
    ->Arg(80)
    ->Arg(10)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

// The programme alone, on curves like those of the route: each section's
// contribution falling by less with each tower, with the printed figures'
// steps and plateaus.
void BM_ProgrammeAlone(benchmark::State& state) {
  PlanQuestion question;
  std::mt19937 random(5);
  WideWhole untreated = 0;
  for (int s = 0; s < SECTIONS; ++s) {
    SectionChoices choices;
    WideWhole weight = 3000000000LL + std::uniform_int_distribution<int>(0, 1000000000)(random);
    untreated += weight;
    for (int c = 0; c <= TOWERS; ++c) {
      choices.weight.emplace_back(weight);
      weight -= (TOWERS - c) * std::uniform_int_distribution<int>(0, 20000)(random);
    }
    question.sections.push_back(choices);
  }
  question.at_most = state.range(0) == 0 ? 0 : untreated * state.range(0) / 100;
  PlanAnswer answer;
  for (auto _ : state) {
    answer = plan_fewest_towers(question, usable_cpus());
    benchmark::DoNotOptimize(answer.towers);
  }
  state.counters["towers"] = static_cast<double>(answer.towers);
  state.counters["met"] = answer.met ? 1 : 0;
  state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_ProgrammeAlone)
    ->Arg(95)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
