// The 80 x 25 text screen: cells and a cursor. Printing past row 24 scrolls
// rows 1 to 24; row 25, the footer row, never scrolls. A character written in
// column 80 leaves the cursor there with a pending wrap, so a full line
// followed by a line end takes one row, not two.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace taven {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCROLL_ROWS = 24;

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
};

}  // namespace taven
