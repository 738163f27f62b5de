// Rows of cells in columns, as the reports of taven-study print their tables.
#pragma once

#include <string>
#include <vector>

namespace taven {

struct ColumnLayout {
  std::string indent;       // before every row
  std::vector<bool> right;  // the columns aligned right, in rows of every cell
  // A row with fewer cells than the first (a failure's message) widens the
  // columns before its last cell; otherwise it widens none.
  bool short_rows_widen = false;
};

// The rows, columns two blanks apart and as wide as their widest cell (in
// the columns a terminal shows), each row ended by a line end and without
// blanks at its end.
std::string lay_out_columns(const std::vector<std::vector<std::string>>& rows,
                            const ColumnLayout& layout);

}  // namespace taven
