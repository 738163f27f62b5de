/*
 * Holds the screen as a character array with a cursor counted from 1. Text goes through put_char,
 * which puts off the wrap after the last column; new_line then moves down or scrolls. The scroll
 * count links cells noted earlier to their present rows.
 */
#include "console/virtual_screen.h"

#include <algorithm>

namespace taven {

// The scroll count is kept, so counts noted before a clear still compare.
void VirtualScreen::clear() {
  for (auto& r : cells_) r.fill(' ');
  row_ = 1;
  col_ = 1;
  pending_wrap_ = false;
}

void VirtualScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, SCREEN_ROWS);
  col_ = std::clamp(col, 1, SCREEN_COLS);
  pending_wrap_ = false;
}

void VirtualScreen::scroll_up() {
  for (int r = 0; r + 1 < SCROLL_ROWS; ++r) cells_[r] = cells_[r + 1];
  cells_[SCROLL_ROWS - 1].fill(' ');
  ++scrolls_;
}

void VirtualScreen::new_line() {
  pending_wrap_ = false;
  col_ = 1;
  // A line end on row 25 also scrolls and lands on row 24.
  if (row_ >= SCROLL_ROWS) {
    scroll_up();
    row_ = SCROLL_ROWS;
  } else {
    ++row_;
  }
}

std::pair<int, int> VirtualScreen::put_char(char c) {
  if (pending_wrap_) new_line();
  cells_[row_ - 1][col_ - 1] = c;
  const std::pair<int, int> where{row_, col_};
  if (col_ == SCREEN_COLS) {
    pending_wrap_ = true;
  } else {
    ++col_;
  }
  return where;
}

void VirtualScreen::put_text(std::string_view text) {
  for (char c : text) put_char(c);
}

CellList VirtualScreen::cells_from(int row, int col, size_t count) const {
  CellList cells;
  const int last_row = row > SCROLL_ROWS ? SCREEN_ROWS : SCROLL_ROWS;
  // Five characters from row 24, column 79 get only two cells.
  while (cells.size() < count && row <= last_row) {
    cells.emplace_back(row, col);
    if (++col > SCREEN_COLS) {
      col = 1;
      ++row;
    }
  }
  return cells;
}

std::pair<int, int> VirtualScreen::where_now(std::pair<int, int> cell, long then) const {
  if (cell.first > SCROLL_ROWS) return cell;
  // Row 10 noted at count 3 is row 8 at count 5.
  return {cell.first - static_cast<int>(scrolls_ - then), cell.second};
}

std::string VirtualScreen::row_text(int row) const {
  const auto& r = cells_[row - 1];
  return std::string(r.begin(), r.end());
}

std::string VirtualScreen::text() const {
  std::string all;
  all.reserve(static_cast<size_t>(SCREEN_ROWS) * (SCREEN_COLS + 1));
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    all += row_text(r);
    all += '\n';
  }
  return all;
}

}  // namespace taven
