// The virtual screen, print zones, Tab and the screen channel.
#include <gtest/gtest.h>

#include "console/screen_glyphs.h"
#include "core/run_time_error.h"
#include "files/text_file_channel.h"
#include "support/harness.h"
#include "support/run_time_errors.h"
#include "text/basic_print.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

// Exercises text output from the virtual screen up to the Print chain, along with the text file
// channel, whole-number rounding and the characters sent to the terminal. Rows and columns count
// from 1; rows 1 to 24 scroll and row 25 stays put. Zones and tabs work from the channel's current
// column, so they are tried on a string channel and, for zones, on the screen too.
TEST(VirtualScreen, ScrollsRowsOneToTwentyFourAndKeepsTheFooter) {
  VirtualScreen s;
  s.locate(25, 1);
  s.put_text("FOOTER");
  s.locate(1, 1);
  s.put_text("first");
  s.locate(24, 1);
  s.put_text("last");
  s.new_line();
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.row_text(23).substr(0, 4), "last");
  EXPECT_EQ(s.row_text(24), std::string(80, ' '));
  EXPECT_EQ(s.row_text(25).substr(0, 6), "FOOTER");
  EXPECT_NE(s.row_text(1).substr(0, 5), "first");
}

// The wrap waits for the next character: after column 80 the cursor is still on row 3. Wrapping at
// once would make the line end leave an empty row below every full line.
TEST(VirtualScreen, AFullLineAndItsLineEndTakeOneRow) {
  VirtualScreen s;
  s.locate(3, 1);
  s.put_text(std::string(80, '-'));
  EXPECT_EQ(s.cursor_row(), 3);
  s.new_line();
  EXPECT_EQ(s.cursor_row(), 4);
  s.locate(5, 79);
  s.put_text("abc");  // wraps after column 80
  EXPECT_EQ(s.cell(5, 80), 'b');
  EXPECT_EQ(s.cell(6, 1), 'c');
}

// A number takes a sign column and a trailing blank, so " 2 " needs 11 more to reach column 15. An
// item of 14 characters already ends at a zone start, and zone() then skips a whole zone, to
// column 29.
TEST(PrintZones, FourteenColumnsOnFilesAndScreen) {
  StringChannel file;
  Print(file).number(2).zone().number(3).zone().number(2).end_line();
  // The digits stand in columns 2, 16 and 30.
  EXPECT_EQ(file.text(), " 2 " + std::string(11, ' ') + " 3 " + std::string(11, ' ') + " 2 \r\n");
  StringChannel long_item;
  Print(long_item).text(std::string(14, 'x')).zone().text("y").end_line();
  EXPECT_EQ(long_item.text(), std::string(14, 'x') + std::string(14, ' ') + "y\r\n");

  ScriptedProgram p;
  p.console.locate(3, 1);
  Print(p.state.screen_out).text("ERROR IN LINE").number(4012).zone().text("ERROR CODE").number(11);
  EXPECT_EQ(p.at(3, 1, 45), "ERROR IN LINE 4012          ERROR CODE 11    ");
  p.console.locate(4, 75);
  // From column 75 the next zone would start at 85.
  next_zone(p.state.screen_out);  // the next zone would pass column 80
  EXPECT_EQ(p.console.cursor_row(), 5);
  EXPECT_EQ(p.console.cursor_col(), 1);
}

// "#CONDS=" and " 3 " fill 10 columns, so 29 blanks lead to column 40. When the text is already
// past the column, tab() ends the line and counts from the start of the next.
TEST(TabAndSpaces, MoveToAColumnOrStartANewLine) {
  StringChannel out;
  Print(out).text("#CONDS=").number(3).tab(40).text("#SW=").number(2).end_line();
  EXPECT_EQ(out.text(), "#CONDS= 3" + std::string(30, ' ') + "#SW= 2 \r\n");
  StringChannel past;
  Print(past).text(std::string(45, 'a')).tab(40).text("b").end_line();
  EXPECT_EQ(past.text(), std::string(45, 'a') + "\r\n" + std::string(39, ' ') + "b\r\n");
  StringChannel spaces;
  Print(spaces).spaces(3).text("x");
  EXPECT_EQ(spaces.text(), "   x");
  EXPECT_EQ(repeat_char(3, "-x"), "---");
}

}  // namespace
}  // namespace taven

namespace taven {
namespace {

// The error carries 2, the last number given to the constructor, not the 3 given to close(). The
// refused write leaves the file as it was.
TEST(TextFileChannel, WritingAfterCloseIsABadFileNumber) {
  testing::ScratchDirectory dir;
  TextFileChannel out(dir.path() / "X.RES", TextFileChannel::Mode::create, 1, 2);
  out.write("a");
  out.close(3);
  testing::expect_run_time_error(2, error_code::bad_file_name_or_number, [&] { out.write("b"); });
  EXPECT_EQ(testing::read_file(dir.path() / "X.RES"), "a");
}

// The upper bound is 2^31, one more than a signed 32-bit integer holds, so the result needs a
// wider type.
TEST(ToWhole, NearestTiesToEvenAndHeldAtTheBounds) {
  EXPECT_EQ(to_whole(2.5L), 2);
  EXPECT_EQ(to_whole(3.5L), 4);
  EXPECT_EQ(to_whole(-2.5L), -2);
  EXPECT_EQ(to_whole(1e30L), 2147483648L);
  EXPECT_EQ(to_whole(-1e30L), -2147483648L);
}

}  // namespace
}  // namespace taven

namespace taven {
namespace {

// Control bytes must not reach the terminal as they are: 0x1b would start an escape sequence, so
// it is shown as an arrow, or as ? in ASCII. Byte 0 is a blank in both character sets.
TEST(ScreenGlyphs, EveryCellReachesTheTerminalAsOnePrintableCharacter) {
  struct Case {
    unsigned char byte;
    char32_t utf8;
    char32_t ascii;
  } cases[] = {
      {'A', U'A', U'A'},       {' ', U' ', U' '},       {'~', U'~', U'~'},
      {0, U' ', U' '},         {0x01, U'\u263A', U'?'}, {0x07, U'\u2022', U'?'},
      {0x1b, U'\u2190', U'?'}, {0x1f, U'\u25BC', U'?'}, {0x7f, U'\u2302', U'?'},
      {0x80, U'\u00C7', U'?'}, {0x9b, U'\u00A2', U'?'}, {0xb3, U'\u2502', U'?'},
      {0xdb, U'\u2588', U'?'}, {0xe1, U'\u00DF', U'?'}, {0xff, U'\u00A0', U'?'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown_character(c.byte, TerminalCharset::utf8), c.utf8) << int(c.byte);
    EXPECT_EQ(shown_character(c.byte, TerminalCharset::ascii), c.ascii) << int(c.byte);
  }
  EXPECT_EQ(utf8_text(U'A'), "A");
  EXPECT_EQ(utf8_text(U'\u00C7'), "\xc3\x87");
  EXPECT_EQ(utf8_text(U'\u2190'), "\xe2\x86\x90");
}

// The list ends where writing on would scroll: after column 80 of row 24, and likewise at the end
// of the footer row, which does not wrap.
TEST(VirtualScreen, CellsFromWrapAndStopBeforeScrolling) {
  VirtualScreen s;
  EXPECT_EQ(s.cells_from(3, 79, 3), (CellList{{3, 79}, {3, 80}, {4, 1}}));
  EXPECT_EQ(s.cells_from(24, 80, 3), (CellList{{24, 80}}));
  EXPECT_EQ(s.cells_from(25, 79, 3), (CellList{{25, 79}, {25, 80}}));
}

}  // namespace
}  // namespace taven
