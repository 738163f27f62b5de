// What `taven-study route` prints: the sections with what overrides their
// files, their rates and flashovers a year beside the route's, the sections
// ranked by their share; with a plan, the target, the towers of each section
// and the route before and after. As a table, CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "study/route/route_figures.h"
#include "study/route/route_plan.h"

namespace taven::study {

// "examples/route.csv: 7 sections, 148.6 km".
std::string route_heading(const Route& route);

// The length of the route or of a section with its unit: "148.6 km".
std::string length_text(WideWhole length, LengthUnit unit);

// The lightning a section is computed with: "line file", "flash_density 2.5".
std::string lightning_text(const RouteSection& section);
// Its footing: "line file", "320 measured towers".
std::string footing_source_text(const RouteSection& section);

// The tables of the route's figures.
std::string route_table(const Route& route, const RouteFigures& figures);

// The answer of a plan as a table.
std::string plan_table(const Route& route, const RoutePlan& plan);

// The ids of a section's treated towers, worst first: "T115 T237", or the
// rows ("row 17 row 4") of towers without ids.
std::vector<std::string> treated_tower_labels(const RouteSection& section, size_t treated);

}  // namespace taven::study
