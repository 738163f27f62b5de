// The virtual screen: scrolling rows 1 to 24 under the footer, wrapping at
// column 80, the cells an answer takes.
#include "console/virtual_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace taven {
namespace {

TEST(VirtualScreen, ScrollsRowsOneToTwentyFourAndKeepsTheFooter) {
  VirtualScreen s;
  s.locate(25, 1);
  s.put_text("FOOTER");
  s.locate(1, 1);
  s.put_text("first");
  s.locate(24, 1);
  s.put_text("last");
  // The line end on row 24 moves the rows above the footer up by one: last lands on row 23, first
  // is gone, the cursor stays.
  s.new_line();
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.row_text(23).substr(0, 4), "last");
  EXPECT_EQ(s.row_text(24), std::string(80, ' '));
  EXPECT_EQ(s.row_text(25).substr(0, 6), "FOOTER");
  EXPECT_NE(s.row_text(1).substr(0, 5), "first");
}

TEST(VirtualScreen, AFullLineAndItsLineEndTakeOneRow) {
  VirtualScreen s;
  s.locate(3, 1);
  s.put_text(std::string(80, '-'));
  // The wrap waits for an 81st character; had the cursor already moved to row 4, the line end
  // would leave row 4 blank.
  EXPECT_EQ(s.cursor_row(), 3);
  s.new_line();
  EXPECT_EQ(s.cursor_row(), 4);
  s.locate(5, 79);
  s.put_text("abc");  // wraps after column 80
  EXPECT_EQ(s.cell(5, 80), 'b');
  EXPECT_EQ(s.cell(6, 1), 'c');
}

TEST(VirtualScreen, CellsFromWrapAndStopBeforeScrolling) {
  VirtualScreen s;
  EXPECT_EQ(s.cells_from(3, 79, 3), (CellList{{3, 79}, {3, 80}, {4, 1}}));
  // After 24,80 the next cell would need a scroll, so one cell is returned of three asked.
  EXPECT_EQ(s.cells_from(24, 80, 3), (CellList{{24, 80}}));
  EXPECT_EQ(s.cells_from(25, 79, 3), (CellList{{25, 79}, {25, 80}}));
}

}  // namespace
}  // namespace taven
