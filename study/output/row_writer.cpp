#include "study/output/row_writer.h"

#include <cstdint>

#include "study/output/checked_output.h"

namespace taven::study {

FormattedRow format_row(const StudyRow& row, OutputFormat format,
                        const std::vector<std::string>& varied, bool one_file) {
  FormattedRow formatted;
  formatted.warnings = row.warnings;
  switch (format) {
    case OutputFormat::csv:
      formatted.text = csv_row(row, varied);
      break;
    case OutputFormat::json:
      formatted.text = json_row(row, varied);
      break;
    case OutputFormat::table:
      formatted.cells = table_cells(row, varied, one_file);
      break;
  }
  return formatted;
}

RowWriter::RowWriter(std::FILE* out, OutputFormat format, std::vector<std::string> varied,
                     std::string heading)
    : out_(out), format_(format), varied_(std::move(varied)), heading_(std::move(heading)) {
  if (format_ == OutputFormat::csv) write(csv_header(varied_));
  if (format_ == OutputFormat::json) write("[\n");
  if (format_ == OutputFormat::table) {
    kept_ = std::tmpfile();
    const std::vector<std::string> head = table_head(varied_, !heading_.empty());
    widen_table_columns(head, width_);
    keep_cells(head);
  }
}

RowWriter::~RowWriter() {
  if (kept_ != nullptr) std::fclose(kept_);
}

void RowWriter::write(const std::string& text) {
  write_checked(out_, text);
}

// A kept row: its cell count, then each cell's length and bytes.
void RowWriter::keep_cells(const std::vector<std::string>& cells) {
  if (kept_ == nullptr) {
    held_.push_back(cells);
    return;
  }
  const auto count = static_cast<uint32_t>(cells.size());
  std::fwrite(&count, sizeof count, 1, kept_);
  for (const auto& cell : cells) {
    const auto length = static_cast<uint32_t>(cell.size());
    std::fwrite(&length, sizeof length, 1, kept_);
    std::fwrite(cell.data(), 1, cell.size(), kept_);
  }
}

void RowWriter::add(const FormattedRow& row) {
  warnings_ |= row.warnings;
  switch (format_) {
    case OutputFormat::csv:
      write(row.text);
      break;
    case OutputFormat::json:
      if (rows_ > 0) write(",\n");
      write(row.text);
      break;
    case OutputFormat::table:
      widen_table_columns(row.cells, width_);
      keep_cells(row.cells);
      break;
  }
  ++rows_;
}

bool RowWriter::finish() {
  if (format_ == OutputFormat::json) write(rows_ > 0 ? "\n]\n" : "]\n");
  if (format_ != OutputFormat::table) return true;
  const bool one_file = !heading_.empty();
  write(heading_);
  if (kept_ != nullptr && (std::fflush(kept_) != 0 || std::ferror(kept_) != 0)) return false;
  if (kept_ == nullptr) {
    for (const auto& cells : held_) write(table_line(cells, width_, varied_, one_file));
    held_.clear();
  } else {
    std::rewind(kept_);
    // A row that cannot be read back ends the table without its footer, and
    // the run reports the failure.
    uint32_t count = 0;
    while (std::fread(&count, sizeof count, 1, kept_) == 1) {
      std::vector<std::string> cells(count);
      for (auto& cell : cells) {
        uint32_t length = 0;
        if (std::fread(&length, sizeof length, 1, kept_) != 1) return false;
        cell.resize(length);
        if (length > 0 && std::fread(cell.data(), 1, length, kept_) != length) return false;
      }
      write(table_line(cells, width_, varied_, one_file));
    }
    if (std::ferror(kept_) != 0) return false;
  }
  write(table_footer(warnings_));
  return true;
}

}  // namespace taven::study
