// taven.Result (one computed line, or one value of a sweep) and
// taven.Results (many, in input order, with to_frame).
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
  LineData line;  // as computed, in its own units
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

// Results in input order, and the names of the fields they vary.
struct ResultList {
  std::vector<RecordHandle> records;
  std::vector<std::string> varied;
};

void bind_records(pybind11::module_& module);

// The rows of records as Python dicts, by the CSV's columns.
pybind11::dict record_row(const RunRecord& record);

// A CSV cell's value in Python: a number (None when empty), True or False
// for a yes/no cell (None when empty), or the text.
pybind11::object csv_cell_value(const study::CsvCell& cell);

// The rows (dicts) as a pandas DataFrame with these columns; without
// pandas, the rows themselves.
pybind11::object rows_frame(const std::vector<std::string>& columns, const pybind11::list& rows);

}  // namespace taven::python
