// The points a question computes: the line with a field at a value, its row
// carrying the values (and a failure naming them, "FILE (footing_scale=0.5):
// ERROR IN LINE ..."), the same for the command line and for Python.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/lines/line_study.h"
#include "study/output/study_row.h"
#include "study/questions/sweep.h"
#include "study/questions/target.h"

namespace taven::study {

// Marks a computed row as a point of a sweep: the values of the varied
// fields (the first, and a grid's second) in it, and a failure naming them.
void mark_sweep_point(StudyRow& row, const std::vector<SweepField>& fields, double first,
                      std::optional<double> second = std::nullopt);

// The line with the field (and a grid's second field, set after it) at the
// values.
LineData sweep_point_line(const LineData& line, const std::vector<SweepField>& fields, double first,
                          std::optional<double> second = std::nullopt);

// A point of a one-field sweep, computed (with its results file, when one is
// named) and marked.
StudyRow sweep_point(const std::string& file, const LineData& line, SweepField field, double value,
                     const StudyOptions& options,
                     const std::optional<std::filesystem::path>& results_file);

// The figures of the line at each value a target asks for, each failure
// naming its value.
LineAtValue target_line_at(const std::string& file, const LineData& line, SweepField field,
                           const StudyOptions& options);

}  // namespace taven::study
