// The question of `taven-study route` and of taven.route, asked the same way
// by both: a route file read into its sections, every section computed and
// added up, and, when a target is given, the towers to treat.
#pragma once

#include <optional>
#include <string>

#include "study/lines/line_study.h"
#include "study/route/route_figures.h"
#include "study/route/route_plan.h"
#include "study/route/route_sections.h"

namespace taven::study {

// The sections of a route file (its relative paths relative to its folder);
// every problem found when it cannot be read or a cell is bad. A file that
// cannot be opened or read is one problem.
RouteRead read_route_file(const std::string& path, LengthUnit unit);

struct RouteAnswer {
  RouteFigures figures;
  std::optional<RoutePlan> plan;
  std::string no_plan;  // why a plan asked for was not made (a section failed, figures too large)
};

// Every section computed on `jobs` threads and added up; with a target, the
// plan, made only when every section was computed.
RouteAnswer answer_route(const Route& route, const StudyOptions& options, unsigned jobs,
                         const std::optional<RouteTarget>& target, const PlanProgress& progress);

}  // namespace taven::study
