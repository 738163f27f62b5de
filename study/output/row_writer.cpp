/*
 * Sends CSV and JSON rows straight to the output but holds table rows back until their column
 * widths are known. The constructor writes the opening or keeps the table's heading row, the add
 * calls bring rows in order, and finish, called once after the last, closes the list or lays out
 * the table. Kept rows go to a temporary file or, failing that, to memory, in the same byte form.
 * The row count decides JSON separators, so single rows and batches can be mixed.
 */
#include "study/output/row_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "study/output/checked_output.h"

namespace taven::study {

// For a table, one_file must match whether the writer was given a heading: the writer works out
// from its heading which columns hold rates.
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
                     std::string heading, const std::vector<std::string>& units)
    : out_(out), format_(format), varied_(std::move(varied)), heading_(std::move(heading)) {
  if (format_ == OutputFormat::csv) write(csv_header(varied_));
  if (format_ == OutputFormat::json) write("[\n");
  if (format_ == OutputFormat::table) {
    // tmpfile gives null when no file can be made, and keep then appends to held_. The heading row
    // is kept first like any other row, so it counts towards the widths and comes out on top.
    kept_ = std::tmpfile();
    const std::vector<std::string> head = table_head(varied_, !heading_.empty(), units);
    widen_table_columns(head, width_);
    std::string kept;
    append_kept_cells(kept, head);
    keep(kept);
  }
}

RowWriter::~RowWriter() {
  if (kept_ != nullptr) std::fclose(kept_);
}

void RowWriter::write(std::string_view text) {
  write_checked(out_, text);
}

void RowWriter::keep(std::string_view kept) {
  if (kept_ == nullptr) {
    held_.append(kept);
    return;
  }
  // A failed write is not reported here; it sets the stream's error mark, which finish checks
  // before it reads the rows back.
  std::fwrite(kept.data(), 1, kept.size(), kept_);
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
    case OutputFormat::table: {
      widen_table_columns(row.cells, width_);
      std::string kept;
      append_kept_cells(kept, row.cells);
      keep(kept);
      break;
    }
  }
  ++rows_;
}

void RowWriter::add(const RowBatch& batch, size_t first, size_t end) {
  if (first >= end) return;
  // These are the warnings of the whole batch, even when a part of it is written. Adding them
  // again with the next part changes nothing, as the bits are joined by OR.
  warnings_ |= batch.warnings();
  std::string_view text = batch.text(first, end);
  switch (format_) {
    case OutputFormat::csv:
      write(text);
      break;
    case OutputFormat::json:
      // Each row comes after ",\n"; the first row of all after nothing.
      if (rows_ == 0) text.remove_prefix(2);
      write(text);
      break;
    case OutputFormat::table: {
      const std::vector<size_t>& widths = batch.widths();
      // Batches can bring more columns than seen so far, as the note after the rates has no
      // heading. New columns start at 0 and then take the larger width.
      if (width_.size() < widths.size()) width_.resize(widths.size(), 0);
      for (size_t i = 0; i < widths.size(); ++i) width_[i] = std::max(width_[i], widths[i]);
      keep(text);
      break;
    }
  }
  rows_ += end - first;
}

bool RowWriter::finish() {
  if (format_ == OutputFormat::json) write(rows_ > 0 ? "\n]\n" : "]\n");
  if (format_ != OutputFormat::table) return true;
  const bool one_file = !heading_.empty();
  write(heading_);
  std::FILE* kept = kept_;
  // The flush brings out errors of bytes still buffered, such as a full disk, before any row is
  // laid out.
  if (kept != nullptr && (std::fflush(kept) != 0 || std::ferror(kept) != 0)) return false;
  // Rows held in memory are read back the same way, from a stream on them.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> held(nullptr, std::fclose);
  if (kept != nullptr) {
    std::rewind(kept);
  } else {
    // held_ is not empty here, since the constructor kept the heading row, and it must not change
    // while the stream reads it.
    held.reset(::fmemopen(held_.data(), held_.size(), "r"));
    kept = held.get();
    if (kept == nullptr) return false;
  }
  // A row that cannot be read back ends the table without its footer, and
  // the run reports the failure.
  bool complete = true;
  uint32_t count = 0;
  // Reading follows append_kept_cells: a cell count, then a length and bytes for each cell. A
  // count that cannot be read ends the loop, whether at the end of the rows or on an error; the
  // ferror check after the loop tells the two apart.
  while (complete && std::fread(&count, sizeof count, 1, kept) == 1) {
    std::vector<std::string> cells(count);
    for (auto& cell : cells) {
      uint32_t length = 0;
      if (std::fread(&length, sizeof length, 1, kept) != 1) {
        complete = false;
        break;
      }
      cell.resize(length);
      if (length > 0 && std::fread(cell.data(), 1, length, kept) != length) {
        complete = false;
        break;
      }
    }
    // A row cut short is not printed, as its remaining cells would be blank.
    if (complete) write(table_line(cells, width_, varied_, one_file));
  }
  if (!complete || std::ferror(kept) != 0) return false;
  write(table_footer(warnings_));
  return true;
}

}  // namespace taven::study
