// taven.Result as the module holds it: one computed line (or one value of
// a sweep or a question), its printed figures in a row of taven-study's
// CSV, and every figure of the run, made again on request.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculation/results/run_sequence.h"
#include "linedata/line_data.h"
#include "study/lines/line_study.h"
#include "study/output/study_row.h"

namespace taven::python {

struct RunRecord {
  LineData line;              // as computed, in its own units
  bool has_line = true;       // false for a file that could not be read
  bool line_changed = false;  // the line was changed since it was read from row.file
  study::StudyOptions options;
  study::StudyRow row;              // the printed figures, or the failure
  std::optional<RunFigures> rates;  // every figure; made on request when not kept
  std::vector<std::string> varied;  // the names of the varied fields, first first

  // Every figure of the run (the run is made again when they were not kept).
  const RunFigures& line_rates();
};
using RecordHandle = std::shared_ptr<RunRecord>;

// A computed line: the run of its sequence; the row says what failed.
RunRecord computed_record(const std::string& file, const LineData& line,
                          const study::StudyOptions& options);

// A result of a question: its row, with the line that gave it for the
// figures and the results file asked for later.
RecordHandle question_record(const LineData& line, const study::StudyRow& row,
                             const study::StudyOptions& options,
                             const std::vector<std::string>& varied = {});

// Results in input order, and the names of the fields they vary.
struct ResultList {
  std::vector<RecordHandle> records;
  std::vector<std::string> varied;
};

// The row of taven-study's CSV for the record, as a dict, and its columns.
pybind11::dict record_row(const RunRecord& record);
std::vector<study::CsvCell> record_cells(const RunRecord& record);

// What a pickled Result carries, and the Result again: the line (as a
// pickled Line is rebuilt), the options (as the functions check them) and,
// for a computed line, the run made again, which must give the figures
// carried; a failure keeps its words.
pybind11::tuple record_state(const RunRecord& record);
RecordHandle record_from_state(pybind11::handle state);

bool same_records(const RunRecord& a, const RunRecord& b);

}  // namespace taven::python
