// Where the rows of run and sweep go: written in order as they are done,
// each failure on standard error after its row, the progress bar; the exit
// status at the end. The rows come formatted, in batches (row_batch.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/output/progress_bar.h"
#include "study/output/row_batch.h"
#include "study/output/row_writer.h"

namespace taven::study {

class RowSink {
 public:
  // `heading`: a table of one file's rows (a sweep) below that heading.
  RowSink(const RowLayout& layout, size_t total, const std::string& heading = "");

  // The rows first .. end - 1 of the batch, or all of them. A write that
  // fails raises OutputWriteFailure.
  void deliver(const RowBatch& batch, size_t first, size_t end);
  void deliver(const RowBatch& batch) { deliver(batch, 0, batch.size()); }
  // One entry counted in the total stands for `rows` rows.
  void entry_stands_for(size_t rows) { progress_.change_total(1, rows); }
  // The progress bar erased, before a message that ends the run.
  void end_progress() { progress_.finish(); }
  // Writes what is left (the table) and returns the exit status.
  int finish();

 private:
  RowWriter writer_;
  ProgressBar progress_;
  int status_;
};

}  // namespace taven::study
