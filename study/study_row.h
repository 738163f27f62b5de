// One computed line (or one value of a sweep) and how rows are written out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/numbers.h"

namespace taven::study {

struct StudyRow {
  std::string file;
  std::string line_name;
  std::optional<double> varied_value;  // sweeps only
  bool ok = false;
  std::string error;        // when not ok: what failed (file, step and code)
  bool unshielded = false;  // no shield wires: the shielding figure is the tripout rate
  // As the final results print them.
  Single backflash_km = 0;
  Single backflash_mi = 0;
  Single shielding_km = 0;
  Single shielding_mi = 0;
  Single total_km = 0;
  Single total_mi = 0;
};

enum class OutputFormat { table, csv, json };

// A rate as the final results print it ("###.###"), without the leading blanks.
std::string printed_rate(Single rate);

// The rows in the chosen format; `varied` names the swept field (empty for runs).
std::string format_rows(const std::vector<StudyRow>& rows, OutputFormat format,
                        const std::string& varied);

// The parts of the formats, for writing rows one at a time.
std::string csv_header(const std::string& varied);
std::string csv_row(const StudyRow& row, const std::string& varied);  // with its line end
// One row's object, "  {...}", without the comma or line end after it.
std::string json_row(const StudyRow& row, const std::string& varied);
// The table's heading and a row's cells; a column is as wide as its widest
// cell (a failure message spans the rate columns and widens none).
std::vector<std::string> table_head(const std::string& varied);
std::vector<std::string> table_cells(const StudyRow& row, const std::string& varied);
void widen_table_columns(const std::vector<std::string>& cells, std::vector<size_t>& width);
std::string table_line(const std::vector<std::string>& cells, const std::vector<size_t>& width,
                       const std::string& varied);  // with its line end
extern const char* const TABLE_FOOTER;

}  // namespace taven::study
