#include "study/questions/question_points.h"

#include "core/number_format.h"
namespace taven::study {
#include "core/number_format.h"
namespace {
#include "core/number_format.h"
std::vector<std::string> field_names(const std::vector<SweepField>& fields) {
#include "core/number_format.h"
  std::vector<std::string> names;
#include "core/number_format.h"
  names.reserve(fields.size());
#include "core/number_format.h"
  for (SweepField field : fields) names.emplace_back(sweep_field_info(field).name);
#include "core/number_format.h"
  return names;
#include "core/number_format.h"
}
#include "core/number_format.h"
}  // namespace
#include "core/number_format.h"
void mark_sweep_point(StudyRow& row, const std::vector<SweepField>& fields, double first,
#include "core/number_format.h"
                      std::optional<double> second) {
#include "core/number_format.h"
  row.varied_value = first;
#include "core/number_format.h"
  if (fields.size() > 1) row.second_varied_value = second;
#include "core/number_format.h"
  name_values_in_error(row, varied_values_text(row, field_names(fields)));
#include "core/number_format.h"
}
#include "core/number_format.h"
LineData sweep_point_line(const LineData& line, const std::vector<SweepField>& fields, double first,
#include "core/number_format.h"
                          std::optional<double> second) {
#include "core/number_format.h"
  LineData varied = apply_sweep_value(line, fields.at(0), first);
#include "core/number_format.h"
  if (fields.size() > 1 && second) varied = apply_sweep_value(varied, fields[1], *second);
#include "core/number_format.h"
  return varied;
#include "core/number_format.h"
}
#include "core/number_format.h"
StudyRow sweep_point(const std::string& file, const LineData& line, SweepField field, double value,
#include "core/number_format.h"
                     const StudyOptions& options,
#include "core/number_format.h"
                     const std::optional<std::filesystem::path>& results_file) {
#include "core/number_format.h"
  StudyRow row = study_line(file, apply_sweep_value(line, field, value), options, results_file);
#include "core/number_format.h"
  mark_sweep_point(row, {field}, value);
#include "core/number_format.h"
  return row;
#include "core/number_format.h"
}
#include "core/number_format.h"
LineAtValue target_line_at(const std::string& file, const LineData& line, SweepField field,
#include "core/number_format.h"
                           const StudyOptions& options) {
#include "core/number_format.h"
  return [file, &line, field, options](double value) {
#include "core/number_format.h"
    StudyRow row = study_line(file, apply_sweep_value(line, field, value), options, std::nullopt);
#include "core/number_format.h"
    name_values_in_error(row,
                         std::string(sweep_field_info(field).name) + "=" + shortest_decimal(value));
#include "core/number_format.h"
    return row;
#include "core/number_format.h"
  };
#include "core/number_format.h"
}
#include "core/number_format.h"
}  // namespace taven::study
