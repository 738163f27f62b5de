// One computed line (or one value of a sweep) and how rows are written out.
#pragma once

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

// A text as it may be written to a terminal: control bytes (C0, DEL, the C1
// controls), bytes that are not UTF-8 and the backslash itself as \xNN, so
// that no name can move the cursor, recolour the screen or end a row.
std::string terminal_safe_text(std::string_view text);

// Writes the whole text, NUL bytes included; a failure raises
// OutputWriteFailure (checked_output.h).
void write_whole(std::FILE* out, const std::string& text);

// A failed row's error on standard error, shown safely; nothing for a row
// that was computed.
void report_failure(const StudyRow& row);

// The rows in the chosen format; `varied` names the varied fields, one
// column each, first field first (none for runs).
std::string format_rows(const std::vector<StudyRow>& rows, OutputFormat format,
                        const std::vector<std::string>& varied);

// The parts of the formats, for writing rows one at a time; `varied` names
// the varied fields (none for runs).
std::string csv_header(const std::vector<std::string>& varied);
std::string csv_row(const StudyRow& row,
                    const std::vector<std::string>& varied);  // with its line end
// One row's object, "  {...}", without the comma or line end after it.
std::string json_row(const StudyRow& row, const std::vector<std::string>& varied);
// The table's heading and a row's cells; a column is as wide as its widest
// cell (a failure message spans the rate columns and widens none).
std::vector<std::string> table_head(const std::vector<std::string>& varied);
std::vector<std::string> table_cells(const StudyRow& row, const std::vector<std::string>& varied);
void widen_table_columns(const std::vector<std::string>& cells, std::vector<size_t>& width);
std::string table_line(const std::vector<std::string>& cells, const std::vector<size_t>& width,
                       const std::vector<std::string>& varied);  // with its line end
extern const char* const TABLE_FOOTER;

}  // namespace taven::study
