/*
 * Sets one or two fields of a line and ties the computed row to the values used. sweep_point does
 * all of this for one field, target_line_at wraps a like computation as a function of the value,
 * and a caller with two fields can vary the line, compute it and mark the row in separate steps.
 */
#include "study/questions/question_points.h"

#include "core/number_format.h"

namespace taven::study {

namespace {

std::vector<std::string> field_names(const std::vector<SweepField>& fields) {
  std::vector<std::string> names;
  names.reserve(fields.size());
  for (SweepField field : fields) names.emplace_back(sweep_field_info(field).name);
  return names;
}

}  // namespace

void mark_sweep_point(StudyRow& row, const std::vector<SweepField>& fields, double first,
                      std::optional<double> second) {
  row.varied_value = first;
  if (fields.size() > 1) row.second_varied_value = second;
  name_values_in_error(row, varied_values_text(row, field_names(fields)));
}

LineData sweep_point_line(const LineData& line, const std::vector<SweepField>& fields, double first,
                          std::optional<double> second) {
  // With no field given, at throws std::out_of_range.
  LineData varied = apply_sweep_value(line, fields.at(0), first);
  // The second field is set on the line the first has already changed; without a second value this
  // step is skipped.
  if (fields.size() > 1 && second) varied = apply_sweep_value(varied, fields[1], *second);
  return varied;
}

StudyRow sweep_point(const std::string& file, const LineData& line, SweepField field, double value,
                     const StudyOptions& options,
                     const std::optional<std::filesystem::path>& results_file) {
  StudyRow row = study_line(file, apply_sweep_value(line, field, value), options, results_file);
  mark_sweep_point(row, {field}, value);
  return row;
}

LineAtValue target_line_at(const std::string& file, const LineData& line, SweepField field,
                           const StudyOptions& options) {
  // The line is captured by reference and must outlive the returned function; file, field and
  // options are copied.
  return [file, &line, field, options](double value) {
    StudyRow row = study_line(file, apply_sweep_value(line, field, value), options, std::nullopt);
    name_values_in_error(row,
                         std::string(sweep_field_info(field).name) + "=" + shortest_decimal(value));
    return row;
  };
}

}  // namespace taven::study
