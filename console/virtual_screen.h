// The 80 x 25 text screen: cells and a cursor. Printing past row 24 scrolls
// rows 1 to 24; row 25, the footer row, never scrolls. A character written in
// column 80 leaves the cursor there with a pending wrap, so a full line
// followed by a line end takes one row, not two.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace taven {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCROLL_ROWS = 24;

// Screen positions (row, column from 1).
using CellList = std::vector<std::pair<int, int>>;

class VirtualScreen {
 public:
  VirtualScreen() { clear(); }

  void clear();
  // Moves the cursor (rows and columns from 1); values are clamped to the screen.
  void locate(int row, int col);
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }

  // Writes one character at the cursor and returns the row and column it went to.
  std::pair<int, int> put_char(char c);
  void put_text(std::string_view text);
  // Line end: the next row at column 1, scrolling rows 1 to 24 when needed.
  void new_line();

  char cell(int row, int col) const { return cells_[row - 1][col - 1]; }
  // Sets one cell; the cursor stays.
  void set_cell(int row, int col, char c) { cells_[row - 1][col - 1] = c; }
  // The cells `count` characters printed from row, col take, wrapping at
  // column 80; it ends at the last cell of the scrolling rows (or of row 25
  // when it starts there) instead of scrolling.
  CellList cells_from(int row, int col, size_t count) const;
  // How often the screen has scrolled since it was made: positions taken
  // before a scroll no longer name the same text.
  long scroll_count() const { return scrolls_; }
  // Where a cell noted when scroll_count() was `then` stands now: rows 1 to
  // 24 move up one row at each scroll (to row 0 or above once scrolled off
  // the top); row 25 stays.
  std::pair<int, int> where_now(std::pair<int, int> cell, long then) const;
  // One row as 80 characters.
  std::string row_text(int row) const;
  // The whole screen: 25 lines of 80 characters, each ended by '\n'.
  std::string text() const;

 private:
  void scroll_up();

  std::array<std::array<char, SCREEN_COLS>, SCREEN_ROWS> cells_{};
  int row_ = 1;
  int col_ = 1;
  bool pending_wrap_ = false;
  long scrolls_ = 0;
};

}  // namespace taven
