// Start-up, drive selection, the main menu and the termination message, as
// scripted runs of the real procedures.
#include "program/main_menu.h"

#include <gtest/gtest.h>

#include "program/error_trap.h"
#include "program/screen_frame.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::expect_golden;
using testing::ScriptedProgram;

TEST(StartUp, GoldenBannerWithTheDriveQuestion) {
  for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) {
    ScriptedProgram p("", *build);
    // With no keys at all the program stops at its first question, so run returns false with the
    // banner and the drive question on the screen.
    EXPECT_FALSE(p.run([](ProgramState& s) { run_program(s); }));
    expect_golden("program/banner_" + std::string(build->program_name) + ".txt", p.screen());
  }
}

TEST(StartUp, GoldenMainMenu) {
  for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) {
    // The single Enter accepts the offered drive, and the script ends as the menu waits for its
    // choice.
    ScriptedProgram p("\r", *build);
    EXPECT_FALSE(p.run([](ProgramState& s) { run_program(s); }));
    expect_golden("program/main_menu_" + std::string(build->program_name) + ".txt", p.screen());
  }
}

TEST(DriveSelection, AcceptsAToDAndCapitalisesSmallLetters) {
  struct Case {
    const char* keys;
    const char* drive;
    int beeps;
  } cases[] = {
      {"\r", "A", 0}, {"c\r", "C", 0}, {"D\r", "D", 0}, {"E\rAB\rb\r", "B", 2}, {"e\r\r", "A", 1}};
  for (const auto& c : cases) {
    // In the last case e is refused and Enter alone then gives A, so a refused letter does not
    // become the new default. AB is refused for its length although both letters are valid.
    ScriptedProgram p(c.keys);
    ASSERT_TRUE(p.run([](ProgramState& s) { select_data_drive(s); })) << c.keys;
    EXPECT_EQ(p.state.data_drive, c.drive) << c.keys;
    EXPECT_EQ(p.device.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(p.at(18, 5, 36), "On Which Drive Will Your Data Be On?");
  }
}

TEST(MainMenu, ChoicesAreComparedAsNumbers) {
  // 6 and 6.0 end the program; 1.5, 0, 7 and x beep and ask again without
  // redrawing the menu.
  for (const char* quit : {"6\r", "6.0\r"}) {
    // The first Enter answers the drive question. The four refused choices account for the four
    // beeps checked below, and 1.5 is not rounded to a valid choice.
    ScriptedProgram p(std::string("\r1.5\r0\r7\rx\r") + quit);
    int status = -1;
    ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); })) << quit;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(p.device.beeps(), 4) << quit;
    EXPECT_EQ(p.at(7, 8, 32), "1. Enter NEW DATA from KEYBOARD.");
    EXPECT_EQ(p.at(17, 8, 8), "6. QUIT.");
    EXPECT_EQ(p.at(20, 8, 26), "Enter 1, 2, 3, 4, 5 or 6 :");
  }
}

TEST(MainMenu, EnterAloneChoosesOneAndLoadsTheBaseCase) {
  for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) {
    ScriptedProgram p("\r\r", *build);
    // Values that differ from the base case, set before it is loaded: the count must be
    // overwritten, while slot 5, beyond the three phases, must survive.
    p.state.line.phase_count = 6;
    p.state.line.phase_x[5] = 17;
    // The result of run is not checked, because the script ends at the first entry screen, after
    // the base case has been loaded.
    p.run([](ProgramState& s) { run_program(s); });
    EXPECT_EQ(p.state.line.line_name, build->base_case_name);
    EXPECT_EQ(p.state.line.phase_count, 3);
    EXPECT_EQ(p.state.line.unit_system, 2);
    EXPECT_EQ(p.state.line.phase_x[5], 17);  // slots beyond the base case are kept
  }
}

// The key string is in two pieces because a hexadecimal escape takes every hex digit that follows
// it: written together, the 6 would become part of the escape.
TEST(MainMenu, EscapeInTheLoadDialogReturnsToTheMenuWithoutAReview) {
  // Drive, choice 2, the disk key, Esc at the file-name prompt, then QUIT.
  ScriptedProgram p(
      "\r2\r \x1b"
      "6\r");
  // The name marks the data set, so that a load which changed it before the Esc would be noticed.
  p.state.line.line_name = "kept";
  int status = -1;
  ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.state.line.line_name, "kept");
  EXPECT_EQ(p.row(1), title_line(" M A I N  M E N U "));
  // The 6 stands directly after the prompt, so the choice was read on the menu again and no entry
  // screen came between.
  EXPECT_EQ(p.at(20, 8, 29), "Enter 1, 2, 3, 4, 5 or 6 :? 6");
}

TEST(ErrorTrap, ATerminatingErrorShowsItsStepAndCode) {
  ScriptedProgram p;
  p.state.screen_title = " S H I E L D I N G   C A L C U L A T I O N ";
  // The error is raised and caught here in place of the main program, with a step and code that
  // the message must repeat.
  const int status = [&] {
    try {
      raise_error(5012, 11);
    } catch (const RunTimeError& e) {
      show_termination_message(p.state, e);
      return 1;
    }
  }();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(p.device.beeps(), 2);
  // The title row is blank although a screen title is set, so the message stands on a screen
  // without the usual heading.
  EXPECT_EQ(p.row(1), std::string(80, ' '));
  EXPECT_EQ(p.at(3, 1, 41), "ERROR - PROGRAM TERMINATES - PLEASE CHECK");
  EXPECT_EQ(p.row(4), std::string(80, ' '));
  EXPECT_EQ(p.at(5, 1, 45), "ERROR IN LINE 5012          ERROR CODE 11    ");
  // The cursor is left on the row below the message, where the line about recovered data goes when
  // there is one.
  EXPECT_EQ(p.console.cursor_row(), 6);
}

}  // namespace
}  // namespace taven
