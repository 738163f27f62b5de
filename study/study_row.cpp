/*
 * Turns computed rows into an aligned table, CSV or JSON. The functions for a single head, row or
 * line can be used one at a time, and format_rows strings them together for a complete list. All
 * three formats take their figures from printed_rate, so they show the same digits, except that
 * JSON replaces a figure that overflowed its field. An empty varied name means there is no varied
 * column, and a caller has to pass the same name to the head and to each row. A table needs two
 * passes, since the widths must have seen all cells before the first line is laid out.
 */
#include "study/study_row.h"

#include <algorithm>
#include <cstdio>

#include "shell/number_format.h"

namespace taven::study {

// Prints into a fixed field and strips the padding, so "  1.500" becomes "1.500".
std::string printed_rate(Single rate) {
  std::string text = format_template("###.###", {rate});
  const size_t first = text.find_first_not_of(' ');
  // A text of blanks only is made empty here, because substr would throw when given npos.
  text = first == std::string::npos ? std::string() : text.substr(first);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

namespace {

// Quotes only when needed and doubles the quotes inside: 5" pipe becomes "5"" pipe".
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned so that bytes from 0x80 up do not turn negative, which would print as
  // ffffffe9 instead of 00e9.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// A printed rate as a JSON number: the printed digits, or the free format
// when the figure overflowed its field.
std::string json_rate(Single rate) {
  std::string text = printed_rate(rate);
  // A leading percent sign marks an overflowed field, and JSON would not accept it in a number.
  if (!text.empty() && text[0] == '%') {
    text = free_format(rate);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    // JSON wants a digit before the point. ".5" becomes "0.5"; for "-.5" the next line drops the
    // minus and puts "-0" in front of ".5", giving "-0.5".
    if (text.rfind(".", 0) == 0) text = "0" + text;
    if (text.rfind("-.", 0) == 0) text = "-0" + text.substr(1);
    const size_t e = text.find('E');
    if (e != std::string::npos) text[e] = 'e';
  }
  return text;
}

std::string varied_text(const StudyRow& row) {
  if (!row.varied_value) return "";
  char buf[32];
  // Ten significant digits hide the rounding of binary fractions: 0.30000000000000004 prints as
  // 0.3.
  std::snprintf(buf, sizeof buf, "%.10g", *row.varied_value);
  return buf;
}

// Must stay in the order of rates(), since names and figures are paired by position.
const char* COLUMN_NAMES[] = {"backflash_km", "backflash_mi", "shielding_km",
                              "shielding_mi", "total_km",     "total_mi"};

std::vector<Single> rates(const StudyRow& row) {
  return {row.backflash_km, row.backflash_mi, row.shielding_km,
          row.shielding_mi, row.total_km,     row.total_mi};
}

}  // namespace

std::vector<std::string> table_head(const std::string& varied) {
  std::vector<std::string> head;
  if (!varied.empty()) head.push_back(varied);
  for (const char* h :
       {"file", "line name", "backflash", "/100mi", "shielding", "/100mi", "total", "/100mi"})
    head.emplace_back(h);
  return head;
}

// A computed row has six rate cells and a note, which has no heading. A failed row has a single
// cell in their place, so rows differ in length.
std::vector<std::string> table_cells(const StudyRow& row, const std::string& varied) {
  std::vector<std::string> c;
  if (!varied.empty()) c.push_back(varied_text(row));
  c.push_back(row.file);
  c.push_back(row.line_name);
  if (row.ok) {
    for (Single r : rates(row)) c.push_back(printed_rate(r));
    c.push_back(row.unshielded ? "no shield wires: shielding is the tripout rate" : "");
  } else {
    // The width and alignment code recognises failures by this prefix, so the three places must
    // change together.
    c.push_back("FAILED: " + row.error);
  }
  return c;
}

void widen_table_columns(const std::vector<std::string>& cells, std::vector<size_t>& width) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (width.size() <= i) width.push_back(0);
    // An error message does not count towards the width, or one long message would push the first
    // rate column apart for all rows.
    if (cells[i].rfind("FAILED", 0) != 0) width[i] = std::max(width[i], cells[i].size());
  }
}

// Needs a width for each cell, so widen_table_columns must have seen these cells first. Rates and
// their headings are set to the right: under "backflash", nine wide, "1.500" gets four blanks in
// front. Other cells are padded behind, except the last.
std::string table_line(const std::vector<std::string>& c, const std::vector<size_t>& width,
                       const std::string& varied) {
  // The rates follow the file and the line name, and the varied value when there is one.
  const size_t first_rate = varied.empty() ? 2 : 3;
  std::string line;
  for (size_t i = 0; i < c.size(); ++i) {
    std::string cell = c[i];
    const bool numeric = i >= first_rate && i < first_rate + 6 && cell.rfind("FAILED", 0) != 0;
    const bool last = i + 1 == c.size();
    if (numeric && cell.size() < width[i]) cell = std::string(width[i] - cell.size(), ' ') + cell;
    if (!numeric && !last && cell.size() < width[i])
      cell += std::string(width[i] - cell.size(), ' ');
    line += (i == 0 ? "" : "  ") + cell;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

const char* const TABLE_FOOTER = "Rates in flashovers per 100 km-years and per 100 mi-years.\n";

namespace {

std::string format_table(const std::vector<StudyRow>& rows, const std::string& varied) {
  // Flashovers per 100 km-years and per 100 mi-years.
  std::vector<std::vector<std::string>> cells;
  cells.push_back(table_head(varied));
  for (const auto& row : rows) cells.push_back(table_cells(row, varied));
  std::vector<size_t> width;
  for (const auto& c : cells) widen_table_columns(c, width);
  std::string out;
  for (const auto& c : cells) out += table_line(c, width, varied);
  out += TABLE_FOOTER;
  return out;
}

}  // namespace

std::string csv_header(const std::string& varied) {
  std::string out;
  if (!varied.empty()) out += csv_field(varied) + ",";
  out += "file,line_name,status";
  for (const char* name : COLUMN_NAMES) out += std::string(",") + name;
  out += ",unshielded,error\n";
  return out;
}

// Cells must match csv_header one for one. A failed row leaves the rates and the unshielded flag
// empty but keeps their commas.
std::string csv_row(const StudyRow& row, const std::string& varied) {
  std::string out;
  if (!varied.empty()) out += varied_text(row) + ",";
  out += csv_field(row.file) + "," + csv_field(row.line_name) + "," + (row.ok ? "ok" : "failed");
  for (Single r : rates(row)) out += "," + (row.ok ? printed_rate(r) : std::string());
  out += std::string(",") + (row.ok ? (row.unshielded ? "yes" : "no") : "");
  out += "," + csv_field(row.error) + "\n";
  return out;
}

std::string json_row(const StudyRow& row, const std::string& varied) {
  std::string out = "  {";
  // The value goes in unquoted as a number, so a row must have a varied value whenever a varied
  // name is passed.
  if (!varied.empty()) out += json_string(varied) + ": " + varied_text(row) + ", ";
  out += "\"file\": " + json_string(row.file) + ", \"line_name\": " + json_string(row.line_name);
  out += std::string(", \"ok\": ") + (row.ok ? "true" : "false");
  if (row.ok) {
    const std::vector<Single> r = rates(row);
    for (size_t i = 0; i < r.size(); ++i)
      out += ", \"" + std::string(COLUMN_NAMES[i]) + "\": " + json_rate(r[i]);
    out += std::string(", \"unshielded\": ") + (row.unshielded ? "true" : "false");
  } else {
    out += ", \"error\": " + json_string(row.error);
  }
  return out + "}";
}

namespace {

std::string format_csv(const std::vector<StudyRow>& rows, const std::string& varied) {
  std::string out = csv_header(varied);
  for (const auto& row : rows) out += csv_row(row, varied);
  return out;
}

std::string format_json(const std::vector<StudyRow>& rows, const std::string& varied) {
  std::string out = "[\n";
  // JSON allows no comma after the last element, so the separator depends on the position. No rows
  // at all gives an empty array.
  for (size_t n = 0; n < rows.size(); ++n)
    out += json_row(rows[n], varied) + (n + 1 < rows.size() ? ",\n" : "\n");
  return out + "]\n";
}

}  // namespace

std::string format_rows(const std::vector<StudyRow>& rows, OutputFormat format,
                        const std::string& varied) {
  switch (format) {
    case OutputFormat::csv:
      return format_csv(rows, varied);
    case OutputFormat::json:
      return format_json(rows, varied);
    case OutputFormat::table:
      // The table is produced after the switch, so the function returns a text on every path.
      break;
  }
  return format_table(rows, varied);
}

}  // namespace taven::study
