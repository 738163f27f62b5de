// Print statements: print zones of 14 columns, Tab, Spaces, on files and the screen.
#include "text/basic_print.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "text/output_channel.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

TEST(PrintZones, FourteenColumnsOnFilesAndScreen) {
  StringChannel file;
  // A number takes a sign position and a trailing blank: " 2 " is 3 characters, so the zone adds
  // 11 blanks to reach 14.
  Print(file).number(2).zone().number(3).zone().number(2).end_line();
  // The digits stand in columns 2, 16 and 30.
  EXPECT_EQ(file.text(), " 2 " + std::string(11, ' ') + " 3 " + std::string(11, ' ') + " 2 \r\n");
  StringChannel long_item;
  // An item of exactly 14 characters already stands on a zone start, so the zone skips a full 14
  // blanks.
  Print(long_item).text(std::string(14, 'x')).zone().text("y").end_line();
  EXPECT_EQ(long_item.text(), std::string(14, 'x') + std::string(14, ' ') + "y\r\n");

  ScriptedProgram p;
  p.console.locate(3, 1);
  Print(p.state.screen_out).text("ERROR IN LINE").number(4012).zone().text("ERROR CODE").number(11);
  // The text and " 4012 " take 19 characters, so 9 blanks lead to the zone start at 28.
  EXPECT_EQ(p.at(3, 1, 45), "ERROR IN LINE 4012          ERROR CODE 11    ");
  p.console.locate(4, 75);
  next_zone(p.state.screen_out);  // the next zone would pass column 80
  EXPECT_EQ(p.console.cursor_row(), 5);
  EXPECT_EQ(p.console.cursor_col(), 1);
}

TEST(TabAndSpaces, MoveToAColumnOrStartANewLine) {
  StringChannel out;
  // The first items take 10 characters and column 40 needs 39 before it: 29 blanks, plus the
  // number's own trailing one, give the 30 expected.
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
