/*
 * Turns computed route figures and a finished plan into chart data, without computing any section.
 * route_pareto walks the ranking and carries a running sum for the cumulative share; plan_plot
 * thins out the plan's best figures to a curve and adds the target as a level line.
 */
#include "study/route/route_plots.h"

#include <algorithm>

#include "core/number_format.h"
#include "study/footing/footing_value.h"
#include "study/questions/target.h"

namespace taven::study {

ParetoData route_pareto(const Route& route, const RouteFigures& figures) {
  ParetoData chart;
  chart.title = "Flashovers a year of the sections of " + route.file;
  chart.y_label = "Flashovers a year";
  chart.lower_name = "backflash";
  chart.upper_name = "shielding failure";
  bool unshielded = false;
  WideWhole cumulative = 0;
  const WideWhole total = figures.route.flashovers[2];
  for (size_t index : figures.ranking) {
    const SectionFigures& section = figures.sections[index];
    // One section without shield wires is enough to change the legend, as all bars share it.
    unshielded = unshielded || section.row.unshielded;
    cumulative += section.flashovers[2];
    ParetoBar bar;
    bar.label = route.sections[index].name;
    bar.lower = units_value(section.flashovers[0], FLASHOVER_DECIMALS);
    bar.upper = units_value(section.flashovers[1], FLASHOVER_DECIMALS);
    // Taken from the running sum, not from rounded shares, so errors do not pile up: 3 of 8 gives
    // 375 thousandths, or 37.5%. A route without flashovers gets 0 instead of a division by zero.
    bar.cumulative_share =
        total != 0 ? units_value(rounded_quotient(cumulative * 1000, total), SHARE_DECIMALS) : 0;
    chart.bars.push_back(bar);
  }
  if (unshielded) chart.upper_name = "shielding failure (tripout without shield wires)";
  return chart;
}

PlotData plan_plot(const Route& route, const RoutePlan& plan) {
  const RouteTarget& target = plan.target;
  PlotData plot;
  plot.title = "Towers treated on " + route.file;
  plot.x_label = "Towers treated in all, each section's worst first, each brought down to " +
                 shortest_decimal(target.treated_ohms) + " ohm";
  plot.y_label = target.kind == RouteTargetKind::rate
                     ? "Flashovers " + rate_unit_text(target.rate.units)
                     : std::string("Flashovers a year");
  // "the route's length-weighted total flashover rate": the lowest of it.
  const std::string name = target_name(target, false).substr(std::string("the route's ").size());
  // `best` must hold at least the entry for no tower treated, or the subtraction wraps around.
  const size_t last = plan.best.size() - 1;
  // Rounded up: for last = 1301 the step is 1900 / 600 = 3.
  const size_t step =
      last < MOST_CURVE_POINTS ? 1 : (last + MOST_CURVE_POINTS - 1) / MOST_CURVE_POINTS;
  std::vector<double> values;
  for (size_t k = 0;; k += step) {
    // Pulls the final step back onto the last count: after 1299 comes 1301, not 1302, and the loop
    // ends there.
    k = std::min(k, last);
    plot.x.push_back(static_cast<double>(k));
    values.push_back(plan.best[k]);
    if (k == last) break;
  }
  const char* colour = target.rate.kind == RateKind::backflash ? "#c0392b" : "#1e8449";
  plot.series = {PlotSeries{"Lowest " + name, colour, values}};
  plot.target = target.at_most;
  plot.target_label = "Target: at most " + shortest_decimal(target.at_most);
  return plot;
}

}  // namespace taven::study
