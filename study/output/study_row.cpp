/*
 * Turns one computed row into CSV, JSON or table text, and whole lists of rows into finished
 * documents. One function lists the CSV cells in order, and the CSV header, the CSV rows and the
 * JSON keys are all drawn from it, so a change of its order reaches them all. Table rows are built
 * as cells first, then measured, then padded. The functions keep no state between rows, apart from
 * a list of column names built once.
 */
#include "study/output/study_row.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/number_format.h"
#include "study/lines/line_warnings.h"
#include "study/output/json_text.h"
#include "study/output/rate_text.h"
#include "study/output/study_message.h"
#include "study/output/terminal_text.h"
#include "study/questions/field_values.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"
#include "text/utf8.h"

namespace taven::study {

void report_failure(const StudyRow& row) {
  if (!row.ok) report_message(row.error);
}

// Quotes are added when the text holds a comma, a quote or a line break, and inner quotes are
// doubled: a"b,c is written as "a""b,c".
void append_csv_field(std::string& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

namespace {

// Plain JSON text (the program's own words, field names).
std::string json_string(const std::string& text) {
  bool code_page_437 = false;
  return json_name(text, code_page_437);
}

// The value of the n-th varied field (0: the first, or only, one), named
// `field`, as the line holds it.
std::string varied_text(const StudyRow& row, size_t n, const std::string& field) {
  const std::optional<double>& value = n == 0 ? row.varied_value : row.second_varied_value;
  if (!value) return "";
  if (const SweepFieldInfo* info = find_sweep_field(field))
    return stored_value_text(info->field, *value);
  return sweep_value_text(*value);
}

std::vector<Single> rates(const StudyRow& row) {
  std::vector<Single> values;
  for (const NamedRate& rate : named_rates(row)) values.push_back(rate.value);
  return values;
}

}  // namespace

// The order matters: the table's headings, the CSV columns and the JSON keys match these rates by
// position.
std::array<NamedRate, 6> named_rates(const StudyRow& row) {
  return {{{"backflash_km", row.backflash_km},
           {"backflash_mi", row.backflash_mi},
           {"shielding_km", row.shielding_km},
           {"shielding_mi", row.shielding_mi},
           {"total_km", row.total_km},
           {"total_mi", row.total_mi}}};
}

// Varied fields come first, then twelve fixed cells in an order that json_row relies on by index.
// A failed row keeps its rate and unshielded cells, empty, so that later columns stay in place.
// With numbers false the rates are not parsed back from text, and their number stays 0.
std::vector<CsvCell> csv_cells(const StudyRow& row, const std::vector<std::string>& varied,
                               bool numbers) {
  using Kind = CsvCell::Kind;
  std::vector<CsvCell> cells;
  for (size_t n = 0; n < varied.size(); ++n) {
    const std::optional<double>& value = n == 0 ? row.varied_value : row.second_varied_value;
    cells.push_back({varied[n], Kind::number, varied_text(row, n, varied[n]), value.value_or(0)});
  }
  cells.push_back({"file", Kind::text, row.file, 0});
  cells.push_back({"line_name", Kind::text, row.line_name, 0});
  cells.push_back({"status", Kind::text, row.ok ? "ok" : "failed", 0});
  for (const NamedRate& rate : named_rates(row)) {
    CsvCell& cell = cells.emplace_back(CsvCell{std::string(rate.name), Kind::number, "", 0});
    if (!row.ok) continue;
    std::string printed = printed_rate(rate.value);
    // Must come before the next step, which moves the printed text away. Number and text both come
    // from the rounded figure, so they agree.
    if (numbers) cell.number = printed_text_value(printed);
    cell.text = machine_rate_text(std::move(printed));
  }
  cells.push_back({"unshielded", Kind::yes_no, row.ok ? (row.unshielded ? "yes" : "no") : "", 0});
  cells.push_back({"error", Kind::text, row.error, 0});
  cells.push_back({"warning", Kind::text, warning_text(row.warnings), 0});
  return cells;
}

// Ten significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3.
std::string sweep_value_text(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

std::string varied_values_text(const StudyRow& row, const std::vector<std::string>& varied) {
  std::string text;
  for (size_t n = 0; n < varied.size(); ++n)
    text += (n == 0 ? "" : ", ") + varied[n] + "=" + varied_text(row, n, varied[n]);
  return text;
}

// The names without varied fields: 0 to 2 are file, line_name and status, 3 to 8 the rates, 9
// unshielded, 10 error and 11 warning. They are built on the first call, and the language makes
// that safe when several threads format rows.
const std::vector<std::string>& csv_columns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    for (const CsvCell& cell : csv_cells(StudyRow{}, {})) names.push_back(cell.name);
    return names;
  }();
  return columns;
}

std::string one_file_heading(const std::string& file, const std::string& line_name) {
  return terminal_safe_text(file) +
         (line_name.empty() ? "" : ": " + terminal_safe_text(line_name)) + "\n";
}

// Cells must line up with those of table_cells. The units may be fewer than the varied fields or
// empty, and such a field is headed by its name alone. The note that ends a row has no heading.
std::vector<std::string> table_head(const std::vector<std::string>& varied, bool one_file,
                                    const std::vector<std::string>& units) {
  std::vector<std::string> head;
  for (size_t n = 0; n < varied.size(); ++n) {
    const bool unit = n < units.size() && !units[n].empty();
    head.push_back(varied[n] + (unit ? " (" + units[n] + ")" : ""));
  }
  if (!one_file) {
    head.emplace_back("file");
    head.emplace_back("line name");
  }
  for (const char* h : {"backflash", "/100mi", "shielding", "/100mi", "total", "/100mi"})
    head.emplace_back(h);
  return head;
}

// A good row has six rates and a note after its leading cells; a failed row has one cell there,
// which holds the whole failure text.
std::vector<std::string> table_cells(const StudyRow& row, const std::vector<std::string>& varied,
                                     bool one_file) {
  std::vector<std::string> c;
  for (size_t n = 0; n < varied.size(); ++n) c.push_back(varied_text(row, n, varied[n]));
  if (!one_file) {
    c.push_back(terminal_safe_text(row.file));
    c.push_back(terminal_safe_text(row.line_name));
  }
  const std::string marks = warning_marks(row.warnings);
  if (row.ok) {
    for (Single r : rates(row)) c.push_back(printed_rate(r));
    std::string note = row.unshielded ? "no shield wires: shielding is the tripout rate" : "";
    if (!marks.empty()) note = marks + (note.empty() ? "" : " " + note);
    // Pushed even when empty; table_line drops the blanks this leaves at the end of the line.
    c.push_back(note);
  } else {
    // A failed row of one file's table names the failure without the file.
    std::string error = terminal_safe_text(row.error);
    const std::string prefix = terminal_safe_text(row.file) + ": ";
    // The file name is made safe before the comparison because the error already was; raw and safe
    // forms could differ. Searching back from position 0 tests whether the error starts with the
    // prefix.
    if (one_file && error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
    c.push_back("FAILED: " + error + (marks.empty() ? "" : " " + marks));
  }
  return c;
}

void widen_table_columns(const std::vector<std::string>& cells, std::vector<size_t>& width) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (width.size() <= i) width.push_back(0);
    // A failure text stands where the first rate would, so counting it would stretch that column
    // for every row. Widths are those shown on screen, which can differ from the byte counts.
    if (cells[i].rfind("FAILED", 0) != 0) width[i] = std::max(width[i], shown_width(cells[i]));
  }
}

std::string table_line(const std::vector<std::string>& c, const std::vector<size_t>& width,
                       const std::vector<std::string>& varied, bool one_file) {
  // With one varied field and both name columns, the rates are cells 3 to 8 and the note is cell
  // 9. The one_file given here must be the one the cells were made with, or the wrong columns are
  // aligned.
  const size_t first_rate = (one_file ? 0 : 2) + varied.size();
  std::string line;
  for (size_t i = 0; i < c.size(); ++i) {
    std::string cell = c[i];
    const bool numeric = i >= first_rate && i < first_rate + 6 && cell.rfind("FAILED", 0) != 0;
    const bool last = i + 1 == c.size();
    const size_t shown = shown_width(cell);
    // Rates are padded on the left so their points line up. This holds for the last cell too,
    // since the heading row ends with a rate column; a last text cell gets no padding.
    if (numeric && shown < width[i]) cell = std::string(width[i] - shown, ' ') + cell;
    if (!numeric && !last && shown < width[i]) cell += std::string(width[i] - shown, ' ');
    line += (i == 0 ? "" : "  ") + cell;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string table_footer(unsigned warnings_seen) {
  return RATES_NOTE + warning_footnotes(warnings_seen);
}

// A blank row supplies the names, so the header has the same columns as append_csv_row for the
// same varied fields.
std::string csv_header(const std::vector<std::string>& varied) {
  std::string out;
  bool first = true;
  for (const CsvCell& cell : csv_cells(StudyRow{}, varied)) {
    if (!first) out += ',';
    append_csv_field(out, cell.name);
    first = false;
  }
  return out + "\n";
}

std::string csv_row(const StudyRow& row, const std::vector<std::string>& varied) {
  std::string out;
  append_csv_row(out, row, varied);
  return out;
}

// Appends to the caller's buffer, which lets a batch grow one string instead of joining a new one
// for each row.
void append_csv_row(std::string& out, const StudyRow& row, const std::vector<std::string>& varied) {
  bool first = true;
  for (const CsvCell& cell : csv_cells(row, varied, false)) {
    if (!first) out += ',';
    append_csv_field(out, cell.text);
    first = false;
  }
  out += '\n';
}

// The members depend on the outcome: rates and unshielded for a good row, the error for a failed
// one, the warning for both. The result has no comma or line end after it, as the caller places
// the separators.
std::string json_row(const StudyRow& row, const std::vector<std::string>& varied) {
  const std::vector<std::string>& name = csv_columns();
  const auto key = [&](size_t column) { return "\"" + name[column] + "\": "; };
  std::string out = "  {";
  for (size_t v = 0; v < varied.size(); ++v)
    out += json_string(varied[v]) + ": " + varied_text(row, v, varied[v]) + ", ";
  out += json_file_and_line_name(row.file, row.line_name);
  out += std::string(", \"ok\": ") + (row.ok ? "true" : "false");
  if (row.ok) {
    const std::vector<Single> r = rates(row);
    // Fixed columns start their rates at index 3, so i = 0 is backflash_km and i = 5 is total_mi.
    // Rates are written as bare numbers, which is why machine_rate puts a 0 before a leading
    // point.
    for (size_t i = 0; i < r.size(); ++i) out += ", " + key(3 + i) + machine_rate(r[i]);
    out += ", " + key(9) + (row.unshielded ? "true" : "false");
  } else {
    out += ", " + key(10) + json_string(row.error);
  }
  out += ", " + key(11) + json_string(warning_text(row.warnings));
  return out + "}";
}

namespace {

// Every row is measured before any is laid out, since a late wide cell moves the columns of all
// lines. A heading that is not empty also removes the file and line name columns.
std::string format_table(const std::vector<StudyRow>& rows, const std::vector<std::string>& varied,
                         const std::string& heading) {
  const bool one_file = !heading.empty();
  std::vector<std::vector<std::string>> cells;
  cells.push_back(table_head(varied, one_file));
  unsigned warnings = 0;
  for (const auto& row : rows) {
    cells.push_back(table_cells(row, varied, one_file));
    warnings |= row.warnings;
  }
  std::vector<size_t> width;
  for (const auto& c : cells) widen_table_columns(c, width);
  std::string out = heading;
  for (const auto& c : cells) out += table_line(c, width, varied, one_file);
  return out + table_footer(warnings);
}

std::string format_csv(const std::vector<StudyRow>& rows, const std::vector<std::string>& varied) {
  std::string out = csv_header(varied);
  for (const auto& row : rows) out += csv_row(row, varied);
  return out;
}

// The separator follows each row but the last, and no rows give "[" and "]" on two lines, the same
// bytes as RowWriter produces.
std::string format_json(const std::vector<StudyRow>& rows, const std::vector<std::string>& varied) {
  std::string out = "[\n";
  for (size_t n = 0; n < rows.size(); ++n)
    out += json_row(rows[n], varied) + (n + 1 < rows.size() ? ",\n" : "\n");
  return out + "]\n";
}

}  // namespace

// The heading matters to the table alone; CSV and JSON keep the file and line name in each row.
std::string format_rows(const std::vector<StudyRow>& rows, OutputFormat format,
                        const std::vector<std::string>& varied, const std::string& heading) {
  switch (format) {
    case OutputFormat::csv:
      return format_csv(rows, varied);
    case OutputFormat::json:
      return format_json(rows, varied);
    case OutputFormat::table:
      break;
  }
  return format_table(rows, varied, heading);
}

}  // namespace taven::study
