// Where the rows of run and sweep go: written in order as they are done,
// each failure on standard error, the progress bar; the exit status at the
// end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/output/progress_bar.h"
#include "study/output/row_writer.h"
#include "study/output/study_row.h"

namespace taven::study {

// A computed row and its printed form, made on a worker thread.
struct ComputedRow {
  StudyRow row;
  FormattedRow formatted;
};

class RowSink {
 public:
  // `heading`: a table of one file's rows (a sweep) below that heading.
  RowSink(OutputFormat format, const std::vector<std::string>& varied, size_t total,
          const std::string& heading = "");

  void deliver(const ComputedRow& computed);
  // Writes what is left (the table) and returns the exit status.
  int finish();

 private:
  RowWriter writer_;
  ProgressBar progress_;
  int status_;
};

// A line data file read for a row; none, with `failure` the row that says
// why, when it cannot be read.
std::optional<LineData> read_line_for_row(const std::string& file, StudyRow& failure);

}  // namespace taven::study
