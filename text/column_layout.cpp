/*
 * The first pass settles each column's width, the second pads the cells to it and joins them into
 * lines.
 */
#include "text/column_layout.h"

#include <algorithm>

#include "text/utf8.h"

namespace taven {

std::string lay_out_columns(const std::vector<std::vector<std::string>>& rows,
                            const ColumnLayout& layout) {
  if (rows.empty()) return "";
  std::vector<size_t> width(rows.front().size(), 0);
  for (const auto& cells : rows) {
    const bool full = cells.size() == width.size();
    if (!full && !layout.short_rows_widen) continue;
    // A short row's last cell is left out, so a long message there cannot stretch its column.
    for (size_t i = 0; i < cells.size() && i < width.size(); ++i)
      if (full || i + 1 < cells.size()) width[i] = std::max(width[i], shown_width(cells[i]));
  }
  std::string out;
  for (const auto& cells : rows) {
    std::string line = layout.indent;
    for (size_t i = 0; i < cells.size(); ++i) {
      const size_t shown = shown_width(cells[i]);
      // Comparing first keeps the unsigned subtraction from wrapping when such a message is wider
      // than its column.
      const std::string pad(i < width.size() && shown < width[i] ? width[i] - shown : 0, ' ');
      const bool right = i < layout.right.size() && layout.right[i] && cells.size() == width.size();
      if (i > 0) line += "  ";
      line += right ? pad + cells[i] : cells[i] + pad;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace taven
