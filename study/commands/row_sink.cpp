/*
 * Passes batches of formatted rows to the writer and their failures to standard error, while the
 * progress bar advances. One failure makes the status incomplete for good. finish() comes last, as
 * the writer may still hold the table.
 */
#include "study/commands/row_sink.h"

#include <cstdio>

#include "study/commands/exit_status.h"
#include "study/output/study_message.h"

namespace taven::study {

RowSink::RowSink(const RowLayout& layout, size_t total, const std::string& heading)
    : writer_(stdout, layout.format, layout.varied, heading, layout.units),
      progress_(total, stderr_is_terminal()),
      status_(EXIT_COMPLETE) {}

void RowSink::deliver(const RowBatch& batch, size_t first, size_t end) {
  // The rows up to each failure, then the failure, as row by row.
  size_t from = first;
  for (const RowBatch::Failure& failure : batch.failures()) {
    if (failure.row < first || failure.row >= end) continue;
    // For rows 0 to 9 with a failure at row 3, this adds rows 0 to 3; the message follows, then
    // rows 4 to 9.
    writer_.add(batch, from, failure.row + 1);
    std::fputs(failure.message.c_str(), stderr);
    status_ = EXIT_INCOMPLETE;
    from = failure.row + 1;
  }
  writer_.add(batch, from, end);
  progress_.advance(end - first);
}

int RowSink::finish() {
  progress_.finish();
  if (!writer_.finish()) {
    report_message("the table could not be kept in a temporary file");
    status_ = EXIT_INCOMPLETE;
  }
  return status_;
}

}  // namespace taven::study
