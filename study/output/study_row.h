// One computed line (or one value of a sweep) and how rows are written out.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"

namespace taven::study {

struct StudyRow {
  std::string file;
  std::string line_name;
  std::optional<double> varied_value;         // sweeps only
  std::optional<double> second_varied_value;  // grid sweeps: the inner field
  bool ok = false;
  std::string error;        // when not ok: what failed (file, step and code)
  bool unshielded = false;  // no shield wires: the shielding figure is the tripout rate
  unsigned warnings = 0;    // LineWarning bits: where the method stops describing the line
  // As the final results print them.
  Single backflash_km = 0;
  Single backflash_mi = 0;
  Single shielding_km = 0;
  Single shielding_mi = 0;
  Single total_km = 0;
  Single total_mi = 0;
};

enum class OutputFormat { table, csv, json };

// A varied field's value as its rows show it (and a failed row names it).
std::string sweep_value_text(double value);

// The varied fields of a row with their values, "footing_scale=0.5,
// tower_height=35", as a failed row names them.
std::string varied_values_text(const StudyRow& row, const std::vector<std::string>& varied);

// A failed row's error on standard error, shown safely; nothing for a row
// that was computed.
void report_failure(const StudyRow& row);

// The rows in the chosen format; `varied` names the varied fields, one
// column each, first field first (none for runs).
// `heading`, when given, lays the table out as one file's rows (a sweep).
std::string format_rows(const std::vector<StudyRow>& rows, OutputFormat format,
                        const std::vector<std::string>& varied, const std::string& heading = "");

// The six rates of a row, under the names of their CSV and JSON columns.
struct NamedRate {
  std::string_view name;  // "backflash_km", ...
  Single value;
};
std::array<NamedRate, 6> named_rates(const StudyRow& row);

// One cell of a CSV row: the column's name, the cell's text before quoting
// and, for the numbers and the yes/no column, what it stands for.
struct CsvCell {
  // A count is a whole number: a row, a rank, a number of towers.
  enum class Kind { text, number, count, yes_no };
  std::string name;
  Kind kind = Kind::text;
  std::string text;   // empty for a failed row's figures
  double number = 0;  // Kind::number and Kind::count: the value the text shows
};
// The cells of a row, first column first: the CSV's columns, written once
// for the CSV, the JSON names and whatever else lays rows out by them.
// `numbers` false: the texts alone (each number left 0), as the CSV writes
// them.
std::vector<CsvCell> csv_cells(const StudyRow& row, const std::vector<std::string>& varied,
                               bool numbers = true);

// The columns of CSV rows after the varied fields, in order; JSON rows use
// the same names.
const std::vector<std::string>& csv_columns();

// The parts of the formats, for writing rows one at a time; `varied` names
// the varied fields (none for runs). A table of one file's rows (a sweep)
// leaves out the file and line name columns: `one_file`; its heading names
// them once.
std::string csv_header(const std::vector<std::string>& varied);
// One field of a CSV row: quoted when it holds a comma, a quote or a line end.
void append_csv_field(std::string& out, const std::string& text);
std::string csv_row(const StudyRow& row,
                    const std::vector<std::string>& varied);  // with its line end
void append_csv_row(std::string& out, const StudyRow& row, const std::vector<std::string>& varied);
// One row's object, "  {...}", without the comma or line end after it.
std::string json_row(const StudyRow& row, const std::vector<std::string>& varied);
// The table's heading and a row's cells; a column is as wide as its widest
// cell (a failure message spans the rate columns and widens none).
// `units`: the unit of each varied field ("m", "" for a factor), shown in
// its heading ("tower_height (m)").
std::vector<std::string> table_head(const std::vector<std::string>& varied, bool one_file = false,
                                    const std::vector<std::string>& units = {});
std::vector<std::string> table_cells(const StudyRow& row, const std::vector<std::string>& varied,
                                     bool one_file = false);
void widen_table_columns(const std::vector<std::string>& cells, std::vector<size_t>& width);
std::string table_line(const std::vector<std::string>& cells, const std::vector<size_t>& width,
                       const std::vector<std::string>& varied,
                       bool one_file = false);  // with its line end
// "FILE: LINE NAME", shown safely, above a table of one file's rows.
std::string one_file_heading(const std::string& file, const std::string& line_name);
// The units line and the footnotes of the warnings that occur.
std::string table_footer(unsigned warnings_seen);

}  // namespace taven::study
