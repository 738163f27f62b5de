/*
 * Formats rows into one growing buffer and records where each row ends, so that a run of rows can
 * be taken out as a single view without copying. Beside the bytes it gathers failure messages,
 * warning bits and column widths, which the writer needs but cannot read from the bytes cheaply.
 */
#include "study/output/row_batch.h"

#include <cstdint>

#include "study/output/study_message.h"

namespace taven::study {

// Counts are 32-bit in the machine's own byte order, to be read back by RowWriter::finish. Lengths
// replace separators, so a cell may hold any byte: "a" and "bc" take 4 + 5 + 6 = 15 bytes.
void append_kept_cells(std::string& kept, const std::vector<std::string>& cells) {
  const auto append_count = [&](size_t value) {
    const auto count = static_cast<uint32_t>(value);
    kept.append(reinterpret_cast<const char*>(&count), sizeof count);
  };
  append_count(cells.size());
  for (const auto& cell : cells) {
    append_count(cell.size());
    kept.append(cell);
  }
}

void RowBatch::add(const StudyRow& row, const RowLayout& layout) {
  switch (layout.format) {
    case OutputFormat::csv:
      append_csv_row(text_, row, layout.varied);
      break;
    case OutputFormat::json:
      text_ += ",\n";
      text_ += json_row(row, layout.varied);
      break;
    case OutputFormat::table: {
      const std::vector<std::string> cells = table_cells(row, layout.varied, layout.one_file);
      append_kept_cells(text_, cells);
      widen_table_columns(cells, widths_);
      break;
    }
  }
  // Taken before the row's end is pushed, ends_.size() is this row's own index in the batch.
  if (!row.ok) failures_.push_back({ends_.size(), message_line(row.error)});
  ends_.push_back(text_.size());
  warnings_ |= row.warnings;
}

// Needs end to be at most size(). With ends 10, 25 and 40, rows 1 to 2 start at byte 10 and take
// 30 bytes. The view points into text_, so a later add can invalidate it.
std::string_view RowBatch::text(size_t first, size_t end) const {
  if (first >= end) return {};
  const size_t begin = first == 0 ? 0 : ends_[first - 1];
  return std::string_view(text_).substr(begin, ends_[end - 1] - begin);
}

}  // namespace taven::study
