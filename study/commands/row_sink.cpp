#include "study/commands/row_sink.h"

#include <cstdio>

#include "study/commands/exit_status.h"
#include "study/lines/line_study.h"

namespace taven::study {

RowSink::RowSink(OutputFormat format, const std::vector<std::string>& varied, size_t total,
                 const std::string& heading)
    : writer_(stdout, format, varied, heading),
      progress_(total, stderr_is_terminal()),
      status_(EXIT_COMPLETE) {}

void RowSink::deliver(const ComputedRow& computed) {
  writer_.add(computed.formatted);
  report_failure(computed.row);
  if (!computed.row.ok) status_ = EXIT_INCOMPLETE;
  progress_.advance();
}

int RowSink::finish() {
  progress_.finish();
  if (!writer_.finish()) {
    std::fprintf(stderr, "taven-study: the table could not be kept in a temporary file\n");
    status_ = EXIT_INCOMPLETE;
  }
  return status_;
}

std::optional<LineData> read_line_for_row(const std::string& file, StudyRow& failure) {
  std::string error;
  std::optional<LineData> line = read_study_line(file, error);
  if (!line) {
    failure = StudyRow{};
    failure.file = file;
    failure.error = error;
  }
  return line;
}

}  // namespace taven::study
