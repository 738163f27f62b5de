// The plots of `taven-study route`: the sections' flashovers a year as a
// Pareto chart, and a plan's best route figure against the towers treated.
#pragma once

#include "study/plots/pareto_plot.h"
#include "study/plots/svg_plot.h"
#include "study/route/route_figures.h"
#include "study/route/route_plan.h"

namespace taven::study {

// Each computed section's flashovers a year, backflash below and shielding
// failure above, largest total first, with the cumulative share.
ParetoData route_pareto(const Route& route, const RouteFigures& figures);

// The most points a plan's curve is drawn with: every count up to this
// many, evenly spaced counts (the last included) beyond.
inline constexpr size_t MOST_CURVE_POINTS = 600;

// The best printed route figure with at most k towers treated, against k,
// with the target as a dashed level line.
PlotData plan_plot(const Route& route, const RoutePlan& plan);

}  // namespace taven::study
