// What a field shows while and after it is answered: only what was typed,
// never the tail of the old value or a refused answer; keys without a
// character refused with the beep; whole keys at a key wait.
#include <gtest/gtest.h>

#include "console/line_input.h"
#include "program/main_menu.h"
#include "program/screen_frame.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

TEST(FieldDisplay, TypingOverTheCurrentValueShowsOnlyWhatIsTyped) {
  struct Case {
    Single current;
    const char* keys;
    Single stored;
    std::string shown;  // from where the typing starts
  } cases[] = {
      {40, "5\r", 5, "5   "},
      {300, "25\r", 25, "25   "},
      {40, "9\r", 9, "9   "},
      {40, "\r", 40, "40 "},
      {40, "x\b\r", 40, "40 "},
      {-5, "3\r", 3, "3   "},
      {1, "123456\r", 123456, "123456 "},
  };
  for (const Case& c : cases) {
    ScriptedProgram p(c.keys);
    Single got = -1;
    ASSERT_TRUE(
        p.run([&](ProgramState& s) { got = ask_number(s, 7, 6, "How Many Phases", c.current); }));
    EXPECT_EQ(got, c.stored) << c.keys;
    // "How Many Phases" ends in column 20, "? " takes 21 and 22.
    EXPECT_EQ(p.at(7, 21, 2 + static_cast<int>(c.shown.size())), "? " + c.shown) << c.keys;
  }

  // Erased again before Enter: the field shows what Enter would keep.
  ScriptedProgram erased("12\b\b");
  EXPECT_FALSE(erased.run([](ProgramState& s) { ask_number(s, 7, 6, "How Many Phases", 40); }));
  EXPECT_EQ(erased.at(7, 21, 5), "? 40 ");

  ScriptedProgram name("Short\r");
  std::string got;
  name.run([&](ProgramState& s) {
    got = ask_text(s, 5, 1, "What is the Line Name", "TAVEN 1.7 Base Case");
  });
  EXPECT_EQ(got, "Short");
  EXPECT_EQ(name.at(5, 22, 22), "? Short" + std::string(15, ' '));
}

TEST(FieldDisplay, ARefusedAnswerIsBlankedBeforeTheQuestionAgain) {
  // A number too large for single precision, then Enter: the old value is
  // kept and shown again.
  ScriptedProgram overflow("1e40\r\r");
  Single got = -1;
  ASSERT_TRUE(overflow.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 40); }));
  EXPECT_EQ(got, 40);
  EXPECT_EQ(overflow.device.beeps(), 1);
  EXPECT_EQ(overflow.at(5, 6, 8), "? 40    ");

  // 1.5 is no menu choice; 6 then quits.
  ScriptedProgram menu("\r1.5\r6\r");
  int status = -1;
  ASSERT_TRUE(menu.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(menu.device.beeps(), 1);
  EXPECT_EQ(menu.at(20, 8, 32), "Enter 1, 2, 3, 4, 5 or 6 :? 6   ");

  // AB is no drive; Enter then takes the default shown again.
  ScriptedProgram drive("AB\r\r");
  ASSERT_TRUE(drive.run(select_data_drive));
  EXPECT_EQ(drive.state.data_drive, "A");
  EXPECT_EQ(drive.at(20, 24, 4), "? A ");
}

TEST(FieldDisplay, KeysWithoutACharacterAreRefusedWithTheBeep) {
  ScriptedProgram p;
  // Home, End, F1, Alt+x, Up, Tab and a character outside ASCII.
  p.device.send_terminal_bytes("AB\x1b[1~\x1b[4~a\x1bOP\x1bx\x1b[A\t\xc3\xa9\r");
  std::string got;
  ASSERT_TRUE(
      p.run([&](ProgramState& s) { got = ask_text(s, 5, 1, "What is the Line Name", "X"); }));
  EXPECT_EQ(got, "ABa");
  EXPECT_EQ(p.device.beeps(), 7);
  EXPECT_EQ(p.at(5, 22, 7), "? ABa  ");
  // Esc is a key without a character where it does not leave the question.
  ScriptedProgram esc(
      "1\x1b"
      "2\r");
  Single value = 0;
  ASSERT_TRUE(esc.run([&](ProgramState& s) { value = ask_number(s, 5, 1, "Value", 3); }));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(esc.device.beeps(), 1);
}

TEST(KeyWait, AnyWholeKeyEndsTheWaitAndLeavesNothingForTheNextField) {
  for (const char* bytes : {"\x1b[1~", "\x1b[4~", "\x1b[A", "\x1bOP", "\x1b[11~", "\x1bx", "x"}) {
    ScriptedProgram p;
    p.device.send_terminal_bytes(bytes);
    p.device.type("\r");
    Single count = -1;
    ASSERT_TRUE(p.run([&](ProgramState& s) {
      s.console.wait_key();
      count = ask_number(s, 7, 6, "How Many Phases", 3);
    }));
    EXPECT_EQ(count, 3) << bytes + 1;  // Enter alone kept the value
    EXPECT_EQ(p.device.beeps(), 0) << bytes + 1;
    EXPECT_EQ(p.device.key_waits(), 2) << bytes + 1;
  }
}

}  // namespace
}  // namespace taven
