// The answer of taven.footing as the module holds it: the measured towers,
// the ten values they give, the line's rates with them and, with a target,
// the counts of towers treated; computed by taven-study footing's rules.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "python/line_object.h"
#include "study/footing/footing_distribution.h"
#include "study/footing/measured_footings.h"
#include "study/footing/tower_treatment.h"
#include "study/lines/line_study.h"

namespace taven::python {

struct FootingResult {
  LineHandle line;
  study::StudyOptions options;
  std::string measured_file;  // as given
  study::MeasuredFootings measured;
  std::optional<study::TreatmentQuestion> question;
  study::FootingDistribution footing{};  // of the measured values
  study::StudyRow own;                   // the line as its file holds it
  study::StudyRow with_measured;         // the line with the measured footing
  std::optional<study::TreatmentAnswer> treatment;
  std::vector<study::TreatmentStep> steps;
};
using FootingHandle = std::shared_ptr<FootingResult>;

// Computes the answer on `threads` threads, the interpreter released;
// Ctrl-C stops it between counts.
void answer_footing(FootingResult& result, unsigned threads);

// The rows of taven-study footing's CSV (the count of towers treated, the
// CSV's columns) and meets; its report in a format ('table', 'csv',
// 'json') as it prints it.
std::vector<std::vector<study::CsvCell>> footing_cells(const FootingResult& f);
std::string footing_report(const FootingResult& f, study::OutputFormat format);

pybind11::tuple footing_state(const FootingResult& f);
FootingHandle footing_from_state(const pybind11::tuple& state);

}  // namespace taven::python
