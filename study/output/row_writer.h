// Rows written out one at a time, in the chosen format, as they are done.
// CSV and JSON rows go out at once; a table's columns are as wide as their
// widest cell, so its rows are kept in a temporary file (not in memory) and
// laid out when the last row is in.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "study/output/study_row.h"

namespace taven::study {

// A row in its printed form, made where the row is computed.
struct FormattedRow {
  std::string text;                // CSV and JSON
  std::vector<std::string> cells;  // table
  unsigned warnings = 0;           // for the table's footnotes
};

// `one_file`: a table of one file's rows, without the file and line name.
FormattedRow format_row(const StudyRow& row, OutputFormat format,
                        const std::vector<std::string>& varied, bool one_file = false);

class RowWriter {
 public:
  // `heading`, when given, lays a table out as one file's rows below it.
  RowWriter(std::FILE* out, OutputFormat format, std::vector<std::string> varied,
            std::string heading = "");
  ~RowWriter();
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // A write that fails raises OutputWriteFailure (checked_output.h).
  void add(const FormattedRow& row);
  // Writes what is still to be written (the table, the end of the JSON
  // list). False when the table's rows could not be kept or read back.
  bool finish();

 private:
  void keep_cells(const std::vector<std::string>& cells);
  void write(const std::string& text);

  std::FILE* out_;
  OutputFormat format_;
  std::vector<std::string> varied_;
  std::string heading_;
  size_t rows_ = 0;
  unsigned warnings_ = 0;
  std::vector<size_t> width_;
  std::FILE* kept_ = nullptr;                   // table rows, when a temporary file could be made
  std::vector<std::vector<std::string>> held_;  // otherwise
};

}  // namespace taven::study
