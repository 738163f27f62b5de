// Where treating towers pays most on a route: over the sections with
// measured towers, the treatment with the fewest towers in total that brings
// the route's length-weighted rate, or its flashovers a year, to a target.
// Each section's towers are treated worst first, each brought down to one
// footing resistance, as the footing command treats them; each count of
// each section is computed by the calculation, and the plan is the exact
// minimum over them (fewest_towers_plan.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "study/footing/footing_distribution.h"
#include "study/lines/line_study.h"
#include "study/questions/rate_choice.h"
#include "study/route/fewest_towers_plan.h"
#include "study/route/route_figures.h"

namespace taven::study {

enum class RouteTargetKind {
  rate,      // the route's length-weighted rate, per 100 km-years or per 100 mi-years
  per_year,  // the route's flashovers a year
};

struct RouteTarget {
  Single treated_ohms = 0;  // the footing of a treated tower
  RouteTargetKind kind = RouteTargetKind::rate;
  RateChoice rate;     // total or backflash; the units of a rate target
  double at_most = 0;  // the printed route figure at most this
};

// The target of --improve-to R with --at-most RATE (the route's
// length-weighted rate, of `rate` in `units`) or --at-most-per-year N;
// why it is no question when it is none (no target or two, a treated
// footing that is no positive resistance, a target that is not a number,
// the shielding failure rate, which no treatment changes).
std::optional<std::string> route_target_refused(const std::string& improve_to,
                                                std::optional<double> at_most,
                                                std::optional<double> at_most_per_year,
                                                RateChoice rate, RouteTarget& target);

// Why a route cannot be planned: no section has measured towers.
std::optional<std::string> route_plan_refused(const Route& route);

// The route's figure a target is about, as printed (a rate to three
// decimals, flashovers a year to four), and its text.
double target_figure(const RouteTotals& totals, const RouteTarget& target);
std::string target_figure_text(const RouteTotals& totals, const RouteTarget& target);
// "length-weighted total flashover rate", "flashovers a year (total)", ...
std::string target_name(const RouteTarget& target, bool unshielded);
std::string target_unit(const RouteTarget& target);

struct SectionTreatment {
  size_t section = 0;             // its index in the route
  size_t above = 0;               // towers above the treated footing: the most to treat
  size_t treated = 0;             // towers of the plan, its worst
  FootingDistribution footing{};  // its ten values after the plan
  size_t failed_counts = 0;       // counts whose calculation failed: no choice
};

struct RoutePlan {
  RouteTarget target;
  bool met = false;
  size_t towers = 0;                         // of the plan
  std::vector<SectionTreatment> treatments;  // every section with measured towers
  RouteFigures before;
  RouteFigures after;
  std::vector<double> best;        // best[k]: the best printed figure with at most k towers treated
  std::vector<StudyRow> failures;  // counts of towers whose calculation failed
};

// The counts computed so far and the counts there are.
using PlanProgress = std::function<void(size_t done, size_t total)>;

// Plans the route (every section computed: `before` with no failed row) on
// `jobs` threads. Raises std::overflow_error for figures too large to plan
// exactly.
RoutePlan plan_route(const Route& route, const RouteFigures& before, const RouteTarget& target,
                     const StudyOptions& options, unsigned jobs, const PlanProgress& progress);

// The line of a section after the plan.
LineData treated_line(const RouteSection& section, const SectionTreatment& treatment);

}  // namespace taven::study
