// Rows in their printed form, made on the thread that computed them: the
// bytes that standard output receives, as they are, and the line of each
// failure for standard error with the place of its row. The thread that
// delivers the rows in order then only writes finished bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "study/output/study_row.h"

namespace taven::study {

// How a command prints its rows: the format, the varied fields (one column
// each, none for runs) and, for a table of one file's rows (a sweep), no
// file and line name columns.
struct RowLayout {
  OutputFormat format = OutputFormat::csv;
  std::vector<std::string> varied;
  bool one_file = false;
  std::vector<std::string> units;  // of the varied fields, for a table's heading
};

// A table's row as it is kept until the table is laid out: the cell count,
// then each cell's length and bytes.
void append_kept_cells(std::string& kept, const std::vector<std::string>& cells);

class RowBatch {
 public:
  // The row formatted as the layout prints it, after the rows before.
  void add(const StudyRow& row, const RowLayout& layout);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // The bytes of the rows first .. end - 1: CSV rows with their line ends,
  // JSON rows each after ",\n", or a table's rows as kept (append_kept_cells).
  std::string_view text(size_t first, size_t end) const;

  struct Failure {
    size_t row;           // in this batch
    std::string message;  // "taven-study: FILE: why\n", shown safely
  };
  const std::vector<Failure>& failures() const { return failures_; }
  // The warnings of its rows, and a table's widest cell of each column.
  unsigned warnings() const { return warnings_; }
  const std::vector<size_t>& widths() const { return widths_; }

 private:
  std::string text_;
  std::vector<size_t> ends_;  // where each row's bytes end
  std::vector<Failure> failures_;
  unsigned warnings_ = 0;
  std::vector<size_t> widths_;
};

}  // namespace taven::study
