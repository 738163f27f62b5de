/*
 * Finds how many of each section's worst towers to treat so that the route's printed figure comes
 * down to a target with the fewest towers. plan_route lists the measured sections as treatments,
 * computes on several threads what each count of treated towers gives, and turns the target into a
 * bound on a whole-number sum. plan_fewest_towers picks the counts, and the sections it treats are
 * computed once more for the figures after the plan. Figures are added and compared in whole
 * printed units, so the plan agrees with what is printed.
 */
#include "study/route/route_plan.h"

#include <algorithm>
#include <cmath>

#include "parallel/ordered_parallel_map.h"
#include "study/footing/footing_value.h"
#include "study/questions/target.h"

namespace taven::study {

namespace {

// Position of a kind among backflash 0, shielding 1 and total 2. Every kind but backflash reads as
// the total, which holds because route_target_refused turns the shielding rate away before it
// fills in a target.
size_t kind_index(RateKind kind) {
  return kind == RateKind::backflash ? 0 : 2;
}

// The rates stand in pairs, per 100 km-years first and per 100 mi-years second: the total per 100
// mi-years is at 2 * 2 + 1 = 5.
size_t target_rate_index(const RouteTarget& target) {
  return 2 * kind_index(target.rate.kind) + (target.rate.units == RateUnits::mi ? 1 : 0);
}

int figure_decimals(const RouteTarget& target) {
  return target.kind == RouteTargetKind::rate ? RATE_DECIMALS : FLASHOVER_DECIMALS;
}

// The largest whole number of 10^-decimals whose printed value is at most
// the target.
WideWhole largest_printed_at_most(double at_most, int decimals) {
  const long double bound = std::clamp(static_cast<long double>(at_most), -1e25L, 1e25L);
  // The floor is only a first estimate. The double 0.3 lies slightly below 0.3, so at three
  // decimals the product can floor to 299; the first loop then lifts it to 300, whose printed
  // value still meets the target.
  auto q = static_cast<WideWhole>(std::floor(bound * std::pow(10.0L, decimals)));
  while (units_value(q + 1, decimals) <= at_most) ++q;
  while (units_value(q, decimals) > at_most) --q;
  return q;
}

// The largest sum of rates times lengths whose length-weighted rate,
// rounded, is at most q thousandths: the rounding only rises with the sum.
WideWhole largest_weighted_sum(WideWhole q, WideWhole length) {
  WideWhole low = -(WideWhole(1) << 110);
  WideWhole high = WideWhole(1) << 110;
  // Bisection: low is taken to meet the bound and high to break it, and each step keeps that while
  // halving the gap. With q = 5 and length 3 it ends at 16, since 16 / 3 rounds to 5 and 17 / 3
  // rounds to 6. The length must not be zero.
  while (high - low > 1) {
    const WideWhole middle = low + (high - low) / 2;
    if (rounded_quotient(middle, length) <= q) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

// A section's contribution to the target's figure, in its whole units.
WideWhole contribution(const PrintedRates& rates, WideWhole length, const Route& route,
                       const RouteTarget& target) {
  // The product is left undivided, so that sections add up exactly; the division by the route's
  // length, with its one rounding, comes after the sum.
  if (target.kind == RouteTargetKind::rate) return rates[target_rate_index(target)] * length;
  // Flashovers a year are rounded for each section before they are added, as the printed route
  // figure is, so they need the rate in the route's own length unit.
  return section_flashovers(rates[rate_index(kind_index(target.rate.kind), route.unit)], length);
}

// Keeps the order of worst_first, so that the first k values are the k towers a treatment takes.
std::vector<Single> highest_first(const RouteSection& section) {
  std::vector<Single> values;
  values.reserve(section.worst_first.size());
  for (const MeasuredTower& tower : section.worst_first) values.push_back(tower.ohms);
  return values;
}

// Either `rates` is set or `failure` tells why not; the reader must test `rates` first.
struct CountResult {
  std::optional<PrintedRates> rates;
  StudyRow failure;  // when the calculation failed
};

}  // namespace

std::optional<std::string> route_target_refused(const std::string& improve_to,
                                                std::optional<double> at_most,
                                                std::optional<double> at_most_per_year,
                                                RateChoice rate, RouteTarget& target) {
  if (!at_most && !at_most_per_year)
    return "--improve-to needs a target: --at-most RATE or --at-most-per-year N";
  if (at_most && at_most_per_year)
    return "give one target: --at-most RATE or --at-most-per-year N, not both";
  std::string problem;
  const std::optional<Single> ohms = footing_value_of(improve_to, problem);
  if (!ohms) return "--improve-to: " + problem;
  const double value = at_most ? *at_most : *at_most_per_year;
  // Turns away infinities as well as not-a-number; zero and negative targets pass.
  if (!std::isfinite(value)) return "the target must be a number";
  if (rate.kind == RateKind::shielding)
    return "a treatment of the footing leaves the shielding failure rate as it is: the target "
           "is the total or the backflashover rate";
  // `target` is written only once every check has passed, so a refused question leaves the
  // caller's value as it was.
  target.treated_ohms = *ohms;
  target.kind = at_most ? RouteTargetKind::rate : RouteTargetKind::per_year;
  target.rate = rate;
  target.at_most = value;
  return std::nullopt;
}

// One measured section is enough: the others enter the plan with their figures fixed.
std::optional<std::string> route_plan_refused(const Route& route) {
  for (const RouteSection& section : route.sections)
    if (section.measured) return std::nullopt;
  return "no section of " + route.file +
         " has measured towers (a measured cell): there is no tower to treat";
}

double target_figure(const RouteTotals& totals, const RouteTarget& target) {
  if (target.kind == RouteTargetKind::rate)
    return units_value(totals.rates[target_rate_index(target)], RATE_DECIMALS);
  return units_value(totals.flashovers[kind_index(target.rate.kind)], FLASHOVER_DECIMALS);
}

std::string target_figure_text(const RouteTotals& totals, const RouteTarget& target) {
  if (target.kind == RouteTargetKind::rate)
    return units_text(totals.rates[target_rate_index(target)], RATE_DECIMALS);
  return units_text(totals.flashovers[kind_index(target.rate.kind)], FLASHOVER_DECIMALS);
}

// Both texts begin with "the route's ", which plan_plot cuts off by its length; a new wording must
// keep that start. `unshielded` matters only for a rate target.
std::string target_name(const RouteTarget& target, bool unshielded) {
  if (target.kind == RouteTargetKind::rate)
    return "the route's length-weighted " + rate_name(target.rate.kind, unshielded);
  return std::string("the route's flashovers a year") +
         (target.rate.kind == RateKind::backflash ? " by backflash" : "");
}

std::string target_unit(const RouteTarget& target) {
  return target.kind == RouteTargetKind::rate ? rate_unit_text(target.rate.units) : "a year";
}

LineData treated_line(const RouteSection& section, const SectionTreatment& treatment) {
  return with_footing(section.line, treatment.footing);
}

namespace {

// The sections with measured towers, each a treatment to plan, and their
// footing values highest first (by section; none for the others). `counts`:
// the counts of towers treated to compute, 0 .. above for each.
std::vector<std::vector<Single>> plan_treatments(const Route& route, const RouteTarget& target,
                                                 RoutePlan& plan, size_t& counts) {
  std::vector<std::vector<Single>> values(route.sections.size());
  counts = 0;
  for (size_t s = 0; s < route.sections.size(); ++s) {
    const RouteSection& section = route.sections[s];
    if (!section.measured) continue;
    // `values` is indexed by the section's place in the route, while `treatments` holds measured
    // sections only; `treatment.section` links the two.
    values[s] = highest_first(section);
    SectionTreatment& treatment = plan.treatments.emplace_back();
    treatment.section = s;
    treatment.above = towers_above(values[s], target.treated_ohms);
    // Treating no tower is a count too: 3 towers above the treated footing give 4 calculations,
    // for 0, 1, 2 and 3 towers.
    counts += treatment.above + 1;
  }
  return values;
}

// The rates of a section with its `treated` worst towers treated; a failure
// named by the section, so that the failures of its counts are told once:
// "route.csv row 5 (Ridge) (towers_treated=3): ...".
CountResult count_result(const RouteSection& section, const std::vector<Single>& values,
                         const RouteTarget& target, const StudyOptions& options, size_t treated) {
  const LineData line =
      with_footing(section.line, treated_distribution(values, target.treated_ohms, treated));
  CountResult result;
  StudyRow row = section_row(section, line, options);
  if (row.ok) result.rates = printed_rate_units(row);
  // Reached in two ways: the calculation failed, or it succeeded with rates that do not fit whole
  // units. The second is turned into a failed row, so that both are reported alike.
  if (!result.rates) {
    const std::string named = section.label + " (" + section.name + ")";
    if (row.ok) {
      row.ok = false;
      row.error = named + ": " + section.line_file + ": its rates are too large to be added up";
    }
    row.file = named;
    name_values_in_error(row, "towers_treated=" + std::to_string(treated));
    result.failure = std::move(row);
  }
  return result;
}

// Each planned section's choices: its contribution to the target's figure
// for every count of towers treated (none where the calculation failed),
// computed on `jobs` threads.
std::vector<SectionChoices> section_choices(const Route& route,
                                            const std::vector<std::vector<Single>>& values,
                                            const RouteTarget& target, const StudyOptions& options,
                                            unsigned jobs, const PlanProgress& progress,
                                            size_t counts, RoutePlan& plan) {
  std::vector<SectionChoices> choices(plan.treatments.size());
  size_t done = 0;
  size_t treatment_of = 0;
  size_t next_count = 0;
  // The first function hands out pairs of treatment and count, the second computes one, the third
  // collects. With 2 and 0 towers above, the pairs are (0,0), (0,1), (0,2), (1,0). The first and
  // third change captured variables without a lock, so they rely on not being run concurrently
  // with themselves.
  ordered_parallel_map<std::pair<size_t, size_t>>(
      jobs,
      [&]() -> std::optional<std::pair<size_t, size_t>> {
        while (treatment_of < plan.treatments.size() &&
               next_count > plan.treatments[treatment_of].above) {
          ++treatment_of;
          next_count = 0;
        }
        if (treatment_of == plan.treatments.size()) return std::nullopt;
        return std::pair{treatment_of, next_count++};
      },
      [&](const std::pair<size_t, size_t>& item) {
        const size_t s = plan.treatments[item.first].section;
        return std::pair{item,
                         count_result(route.sections[s], values[s], target, options, item.second)};
      },
      [&](std::pair<std::pair<size_t, size_t>, CountResult>& computed) {
        // Results must arrive in the order they were handed out: the place of a weight in its
        // vector is the number of towers treated. The vector of treatments must not grow here, as
        // the computing threads read it.
        const size_t t = computed.first.first;
        const RouteSection& section = route.sections[plan.treatments[t].section];
        if (computed.second.rates) {
          choices[t].weight.push_back(
              contribution(*computed.second.rates, section.length, route, target));
        } else {
          // The empty entry keeps the later counts at their places; leaving it out would shift
          // them all down by one.
          choices[t].weight.emplace_back();
          ++plan.treatments[t].failed_counts;
          plan.failures.push_back(std::move(computed.second.failure));
        }
        if (progress) progress(++done, counts);
      });
  return choices;
}

// The question of the fewest towers: the printed target as a bound on the
// sum of the sections' contributions, those of the sections without
// measured towers fixed.
PlanQuestion fewest_towers_question(const Route& route, const RouteFigures& before,
                                    const RouteTarget& target, const RoutePlan& plan,
                                    std::vector<SectionChoices> choices) {
  PlanQuestion question;
  const WideWhole printed_at_most =
      largest_printed_at_most(target.at_most, figure_decimals(target));
  // A rate target bounds the undivided sum of rates times lengths; a yearly target bounds the sum
  // of whole units directly. Either way the bound is in the unit that contribution returns.
  question.at_most = target.kind == RouteTargetKind::rate
                         ? largest_weighted_sum(printed_at_most, before.route.length)
                         : printed_at_most;
  // Sections without a treatment still count towards the route's figure, so their untreated
  // contributions go into `fixed`.
  std::vector<bool> planned(route.sections.size(), false);
  for (const SectionTreatment& t : plan.treatments) planned[t.section] = true;
  for (size_t s = 0; s < route.sections.size(); ++s)
    if (!planned[s])
      question.fixed +=
          contribution(before.sections[s].rates, route.sections[s].length, route, target);
  question.sections = std::move(choices);
  return question;
}

}  // namespace

RoutePlan plan_route(const Route& route, const RouteFigures& before, const RouteTarget& target,
                     const StudyOptions& options, unsigned jobs, const PlanProgress& progress) {
  RoutePlan plan;
  plan.target = target;
  plan.before = before;
  size_t counts = 0;
  const std::vector<std::vector<Single>> values = plan_treatments(route, target, plan, counts);
  // Needs the treatments in place, and adds the failures and failed counts to the plan. Only
  // contributions are kept from these runs, not rows, which is why treated sections are computed
  // again below.
  std::vector<SectionChoices> choices =
      section_choices(route, values, target, options, jobs, progress, counts, plan);
  // A section whose untreated count failed cannot be: its route row failed.
  const PlanAnswer answer = plan_fewest_towers(
      fewest_towers_question(route, before, target, plan, std::move(choices)), jobs);

  plan.met = answer.met;
  plan.towers = answer.towers;
  const int decimals = figure_decimals(target);
  // For a rate, each best value is still an undivided sum: 246,880 over a length of 200 gives 1234
  // thousandths, printed as 1.234.
  for (const WideWhole figure : answer.best) {
    plan.best.push_back(target.kind == RouteTargetKind::rate
                            ? units_value(rounded_quotient(figure, before.route.length), decimals)
                            : units_value(figure, decimals));
  }
  // The route after the treatment: each treated section computed again.
  std::vector<StudyRow> rows;
  // Starting from the rows before the plan leaves untreated sections with exactly the figures they
  // had.
  for (const SectionFigures& section : before.sections) rows.push_back(section.row);
  for (size_t t = 0; t < plan.treatments.size(); ++t) {
    SectionTreatment& treatment = plan.treatments[t];
    treatment.treated = answer.treated[t];
    // Set before treated_line is called, which reads it, and set for sections with no tower
    // treated as well.
    treatment.footing =
        treated_distribution(values[treatment.section], target.treated_ohms, treatment.treated);
    if (treatment.treated == 0) continue;
    const RouteSection& section = route.sections[treatment.section];
    rows[treatment.section] = section_row(section, treated_line(section, treatment), options);
  }
  plan.after = add_up_route(route, rows);
  return plan;
}

}  // namespace taven::study
