// A route's figures for machines: CSV (one row a section, then the route's
// row) and JSON (one object: the sections, the route, the ranking and the
// plan). Python's frames hold the CSV's cells.
#pragma once

#include <string>
#include <vector>

#include "study/output/study_row.h"
#include "study/route/route_figures.h"
#include "study/route/route_plan.h"

namespace taven::study {

// The CSV's columns, in order; JSON objects use the same names.
const std::vector<std::string>& route_csv_columns();

// The cells of each row, by the columns: the sections, then the route. With
// a plan, the figures after it, with each section's towers treated.
std::vector<std::vector<CsvCell>> route_csv_cells(const Route& route, const RouteFigures& figures,
                                                  const RoutePlan* plan = nullptr);

std::string route_csv(const Route& route, const RouteFigures& figures,
                      const RoutePlan* plan = nullptr);

std::string route_json(const Route& route, const RouteFigures& figures,
                       const RoutePlan* plan = nullptr);

}  // namespace taven::study
