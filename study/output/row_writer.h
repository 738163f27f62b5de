// Rows written out in the chosen format as they are done, one at a time or
// a batch at a time. CSV and JSON rows go out at once; a table's columns are
// as wide as their widest cell, so its rows are kept in a temporary file
// (not in memory) and laid out when the last row is in.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "study/output/row_batch.h"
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
  // `units`: the unit of each varied field, for a table's heading.
  RowWriter(std::FILE* out, OutputFormat format, std::vector<std::string> varied,
            std::string heading = "", const std::vector<std::string>& units = {});
  ~RowWriter();
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // A write that fails raises OutputWriteFailure (checked_output.h).
  void add(const FormattedRow& row);
  // The rows first .. end - 1 of a batch made for this writer's layout, in
  // one write.
  void add(const RowBatch& batch, size_t first, size_t end);
  // Writes what is still to be written (the table, the end of the JSON
  // list). False when the table's rows could not be kept or read back.
  bool finish();

 private:
  void keep(std::string_view kept);
  void write(std::string_view text);

  std::FILE* out_;
  OutputFormat format_;
  std::vector<std::string> varied_;
  std::string heading_;
  size_t rows_ = 0;
  unsigned warnings_ = 0;
  std::vector<size_t> width_;
  std::FILE* kept_ = nullptr;  // table rows, when a temporary file could be made
  std::string held_;           // otherwise, kept the same way
};

}  // namespace taven::study
