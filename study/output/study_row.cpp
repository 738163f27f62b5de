#include "study/output/study_row.h"

#include <algorithm>
#include <cstdio>

#include "core/number_format.h"
#include "study/output/checked_output.h"
#include "study/questions/field_values.h"
#include "study/questions/sweep.h"

namespace taven::study {

std::string printed_rate(Single rate) {
  std::string text = format_template("###.###", {rate});
  const size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

namespace {

// The length of a valid UTF-8 sequence starting at text[i] that is not a C1
// control, or 0.
size_t utf8_character_length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned char min_second = 0x80;
  unsigned char max_second = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    if (lead == 0xc2) min_second = 0xa0;  // U+0080 to U+009F are the C1 controls
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) min_second = 0xa0;  // no overlong forms
    if (lead == 0xed) max_second = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) min_second = 0x90;
    if (lead == 0xf4) max_second = 0x8f;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < min_second || byte(i + 1) > max_second) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  }
  return length;
}

// Characters a terminal shows in one column each (UTF-8 sequences count once).
size_t shown_width(const std::string& text) {
  size_t width = 0;
  for (unsigned char c : text) {
    if ((c & 0xc0) != 0x80) ++width;
  }
  return width;
}

}  // namespace

std::string terminal_safe_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const size_t length = c >= 0x80 ? utf8_character_length(text, i) : 0;
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    static const char HEX[] = "0123456789abcdef";
    out += "\\x";
    out += HEX[c >> 4];
    out += HEX[c & 0x0f];
    ++i;
  }
  return out;
}

void write_whole(std::FILE* out, const std::string& text) {
  write_checked(out, text);
}

void report_failure(const StudyRow& row) {
  if (!row.ok) std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(row.error).c_str());
}

namespace {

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
  if (!text.empty() && text[0] == '%') {
    text = free_format(rate);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    if (text.rfind(".", 0) == 0) text = "0" + text;
    if (text.rfind("-.", 0) == 0) text = "-0" + text.substr(1);
    const size_t e = text.find('E');
    if (e != std::string::npos) text[e] = 'e';
  }
  return text;
}

// The value of the n-th varied field (0: the first, or only, one), named
// `field`, as the line holds it.
std::string varied_text(const StudyRow& row, size_t n, const std::string& field) {
  const std::optional<double>& value = n == 0 ? row.varied_value : row.second_varied_value;
  if (!value) return "";
  if (const SweepFieldInfo* info = find_sweep_field(field))
    return stored_value_text(info->field, *value);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", *value);
  return buf;
}

const char* COLUMN_NAMES[] = {"backflash_km", "backflash_mi", "shielding_km",
                              "shielding_mi", "total_km",     "total_mi"};

std::vector<Single> rates(const StudyRow& row) {
  return {row.backflash_km, row.backflash_mi, row.shielding_km,
          row.shielding_mi, row.total_km,     row.total_mi};
}

}  // namespace

std::vector<std::string> table_head(const std::vector<std::string>& varied) {
  std::vector<std::string> head;
  for (const auto& name : varied) head.push_back(name);
  for (const char* h :
       {"file", "line name", "backflash", "/100mi", "shielding", "/100mi", "total", "/100mi"})
    head.emplace_back(h);
  return head;
}

std::vector<std::string> table_cells(const StudyRow& row, const std::vector<std::string>& varied) {
  std::vector<std::string> c;
  for (size_t n = 0; n < varied.size(); ++n) c.push_back(varied_text(row, n, varied[n]));
  c.push_back(terminal_safe_text(row.file));
  c.push_back(terminal_safe_text(row.line_name));
  if (row.ok) {
    for (Single r : rates(row)) c.push_back(printed_rate(r));
    c.push_back(row.unshielded ? "no shield wires: shielding is the tripout rate" : "");
  } else {
    c.push_back("FAILED: " + terminal_safe_text(row.error));
  }
  return c;
}

void widen_table_columns(const std::vector<std::string>& cells, std::vector<size_t>& width) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (width.size() <= i) width.push_back(0);
    if (cells[i].rfind("FAILED", 0) != 0) width[i] = std::max(width[i], shown_width(cells[i]));
  }
}

std::string table_line(const std::vector<std::string>& c, const std::vector<size_t>& width,
                       const std::vector<std::string>& varied) {
  const size_t first_rate = 2 + varied.size();
  std::string line;
  for (size_t i = 0; i < c.size(); ++i) {
    std::string cell = c[i];
    const bool numeric = i >= first_rate && i < first_rate + 6 && cell.rfind("FAILED", 0) != 0;
    const bool last = i + 1 == c.size();
    const size_t shown = shown_width(cell);
    if (numeric && shown < width[i]) cell = std::string(width[i] - shown, ' ') + cell;
    if (!numeric && !last && shown < width[i]) cell += std::string(width[i] - shown, ' ');
    line += (i == 0 ? "" : "  ") + cell;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

const char* const TABLE_FOOTER = "Rates in flashovers per 100 km-years and per 100 mi-years.\n";

std::string csv_header(const std::vector<std::string>& varied) {
  std::string out;
  for (const auto& name : varied) out += csv_field(name) + ",";
  out += "file,line_name,status";
  for (const char* name : COLUMN_NAMES) out += std::string(",") + name;
  out += ",unshielded,error\n";
  return out;
}

std::string csv_row(const StudyRow& row, const std::vector<std::string>& varied) {
  std::string out;
  for (size_t n = 0; n < varied.size(); ++n) out += varied_text(row, n, varied[n]) + ",";
  out += csv_field(row.file) + "," + csv_field(row.line_name) + "," + (row.ok ? "ok" : "failed");
  for (Single r : rates(row)) out += "," + (row.ok ? printed_rate(r) : std::string());
  out += std::string(",") + (row.ok ? (row.unshielded ? "yes" : "no") : "");
  out += "," + csv_field(row.error) + "\n";
  return out;
}

std::string json_row(const StudyRow& row, const std::vector<std::string>& varied) {
  std::string out = "  {";
  for (size_t v = 0; v < varied.size(); ++v)
    out += json_string(varied[v]) + ": " + varied_text(row, v, varied[v]) + ", ";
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

std::string format_table(const std::vector<StudyRow>& rows,
                         const std::vector<std::string>& varied) {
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

std::string format_csv(const std::vector<StudyRow>& rows, const std::vector<std::string>& varied) {
  std::string out = csv_header(varied);
  for (const auto& row : rows) out += csv_row(row, varied);
  return out;
}

std::string format_json(const std::vector<StudyRow>& rows, const std::vector<std::string>& varied) {
  std::string out = "[\n";
  for (size_t n = 0; n < rows.size(); ++n)
    out += json_row(rows[n], varied) + (n + 1 < rows.size() ? ",\n" : "\n");
  return out + "]\n";
}

}  // namespace

std::string format_rows(const std::vector<StudyRow>& rows, OutputFormat format,
                        const std::vector<std::string>& varied) {
  switch (format) {
    case OutputFormat::csv:
      return format_csv(rows, varied);
    case OutputFormat::json:
      return format_json(rows, varied);
    case OutputFormat::table:
      break;
  }
  return format_table(rows, varied);
}

}  // namespace taven::study
