/*
 * Reads a route file into sections and answers the question asked about them. Problems with the
 * file come back as entries in `errors`, and a plan that cannot be made leaves its reason in
 * `no_plan` beside the figures, which stay valid.
 */
#include "study/route/route_question.h"

#include <stdexcept>

#include "study/footing/measured_footings.h"
#include "study/route/route_table.h"

namespace taven::study {

RouteRead read_route_file(const std::string& path, LengthUnit unit) {
  RouteRead read;
  RouteTable table;
  std::string error;
  // The file is open only within this block; the sections are then built from the table alone.
  try {
    // A CSV file opened directly, as a measured file is.
    MeasuredFile file(path);
    if (!read_route_table(file, path, table, error)) {
      read.errors.push_back(error);
      return read;
    }
  } catch (const std::runtime_error& e) {
    read.errors.push_back(e.what());
    return read;
  }
  RouteSource source;
  source.name = path;
  source.folder = route_folder(path);
  source.unit = unit;
  return read_route_sections(table, source);
}

RouteAnswer answer_route(const Route& route, const StudyOptions& options, unsigned jobs,
                         const std::optional<RouteTarget>& target, const PlanProgress& progress) {
  RouteAnswer answer;
  answer.figures = add_up_route(route, compute_route(route, options, jobs));
  if (!target) return answer;
  // plan_route needs the untreated figures of every section, so one failed section rules out a
  // plan.
  if (answer.figures.route.computed != answer.figures.route.sections) {
    answer.no_plan =
        "no plan: the route's figures are incomplete while a section cannot be computed";
    return answer;
  }
  try {
    answer.plan = plan_route(route, answer.figures, *target, options, jobs, progress);
  } catch (const std::overflow_error&) {
    answer.no_plan = "no plan: the route's figures are too large to be planned exactly";
  }
  return answer;
}

}  // namespace taven::study
