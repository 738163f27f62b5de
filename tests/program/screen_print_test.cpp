// The print-screen key: the screen as shown appended to the printer, the answer kept.
#include "program/screen_print.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "program/main_menu.h"
#include "program/screen_frame.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::ScriptedProgram;

TEST(PrintScreen, AppendsTheScreenAsShownAndKeepsTheAnswer) {
  ScriptedProgram p;
  // Text in the last row, away from the question, shows that the whole screen is printed and not
  // just the input line.
  p.console.locate(25, 1);
  p.console.write("footer");
  // The order matters: 1, a print, 2, two more prints, Enter. The first copy must therefore show 1
  // and the later two 12.
  p.device.type("1");
  p.device.press(key::print_screen);
  p.device.send_terminal_bytes("2\x10");       // Ctrl-P
  p.device.send_terminal_bytes("\x1b[24~\r");  // F12
  Single got = 0;
  ASSERT_TRUE(p.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 7); }));
  EXPECT_EQ(got, 12);
  EXPECT_EQ(p.device.beeps(), 0);
  const std::string printed = read_file(p.scratch.path() / "LPT1.PRN");
  // Each copy has 25 rows of 82 bytes, 80 columns and CR LF, so three copies are 6150 bytes.
  ASSERT_EQ(printed.size(), 3u * 25 * 82);
  // Copies count from 0 and rows from 1: row 5 of copy 1 starts at byte (25 + 4) * 82 = 2378.
  const auto printed_row = [&](int copy, int row) {
    return printed.substr((copy * 25 + row - 1) * 82, 82);
  };
  EXPECT_EQ(printed_row(0, 5), "Value? 1" + std::string(72, ' ') + "\r\n");
  EXPECT_EQ(printed_row(1, 5), "Value? 12" + std::string(71, ' ') + "\r\n");
  EXPECT_EQ(printed_row(2, 25), "footer" + std::string(74, ' ') + "\r\n");

  // At a key wait the print is no key press: the wait goes on.
  ScriptedProgram wait;
  wait.device.press(key::print_screen);
  wait.device.type("x");
  int pressed = 0;
  ASSERT_TRUE(wait.run([&](ProgramState& s) { pressed = s.console.wait_key(); }));
  EXPECT_EQ(pressed, 'x');
  EXPECT_EQ(read_file(wait.scratch.path() / "LPT1.PRN").size(), 25u * 82);
}

TEST(PrintScreen, APrinterThatCannotBeWrittenGivesTheBeep) {
  ScriptedProgram p("4");
  // A folder under the printer's file name cannot be opened for writing, which makes the print
  // fail.
  fs::create_directory(p.scratch.path() / "LPT1.PRN");
  p.device.press(key::print_screen);
  p.device.type("2\r");
  Single got = 0;
  ASSERT_TRUE(p.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 7); }));
  // The 4 typed before the failed print and the 2 after it still form one answer.
  EXPECT_EQ(got, 42);
  EXPECT_EQ(p.device.beeps(), 1);
}

}  // namespace
}  // namespace taven
