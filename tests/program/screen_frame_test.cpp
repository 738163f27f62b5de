// The screen frame, the title line and report paging.
#include "program/screen_frame.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

TEST(TitleLine, DashesAroundTheTitle) {
  struct Case {
    const char* title;
    // The two counts and the title make up 80 columns. An odd number of dashes puts the extra one
    // on the left: the first title has 43 characters and leaves 37, split into 19 and 18.
    int left, right;
  } cases[] = {{" S H I E L D I N G   C A L C U L A T I O N ", 19, 18},
               {" M A I N  M E N U ", 31, 31},
               {" D A T A   E N T R Y / E D I T  # 1", 23, 22},
               {" S U M M A R Y   O F   D A T A ", 25, 24}};
  for (const auto& c : cases) {
    const std::string line = title_line(c.title);
    EXPECT_EQ(line, std::string(static_cast<size_t>(c.left), '-') + c.title +
                        std::string(static_cast<size_t>(c.right), '-'));
    EXPECT_EQ(line.size(), 80u);
  }
}

TEST(ScreenFrame, TitleFooterDateAndTime) {
  ScriptedProgram p;
  p.state.screen_title = " M A I N  M E N U ";
  draw_screen_frame(p.state);
  EXPECT_EQ(p.row(1), title_line(" M A I N  M E N U "));
  // The literal date and time can be compared only because the scripted program runs on a fixed
  // clock.
  EXPECT_EQ(p.row(25),
            "TAVEN 1.7 1/90   01-15-1990  09:30:00      PrtSc key --> PRINTED COPY of Screen ");
  // Drawing the frame leaves the cursor at the start of row 2, right under the title, where the
  // content of a screen begins.
  EXPECT_EQ(p.console.cursor_row(), 2);
  EXPECT_EQ(p.console.cursor_col(), 1);

  // Written to a channel, the title line stands alone, without the footer, and ends in CR LF.
  StringChannel file;
  write_title_line(p.state, file);
  EXPECT_EQ(file.text(), title_line(" M A I N  M E N U ") + "\r\n");
}

TEST(Paging, TheTwentyFourthCountedLinePausesAndRedrawsTheFrame) {
  // The one scripted key is there to answer the pause; a second pause would find no key and the
  // run below would fail.
  ScriptedProgram p("x");
  p.state.screen_title = " D A T A   R E V I E W ";
  p.state.report_device = "scrn:";  // any letter case names the screen
  draw_screen_frame(p.state);
  // Starts the count from a known zero, so that the loop brings it to 23, one short of the pause.
  p.state.lines_on_screen = 0;
  for (int i = 1; i <= 23; ++i) {
    p.console.write("line " + std::to_string(i));
    p.console.new_line();
    count_report_line(p.state);
  }
  EXPECT_EQ(p.device.key_waits(), 0);
  p.console.write("line 24");
  p.console.new_line();
  // This call waits for a key, so it goes through run, which the 23 calls before it did not need.
  ASSERT_TRUE(p.run([](ProgramState& s) { count_report_line(s); }));
  EXPECT_EQ(p.device.key_waits(), 1);
  // The count starts afresh with the new page. If it went on from 24, the next page would not get
  // its full number of lines.
  EXPECT_EQ(p.state.lines_on_screen, 0);
  EXPECT_EQ(p.row(1), title_line(" D A T A   R E V I E W "));
  EXPECT_EQ(p.row(2), std::string(80, ' '));
  EXPECT_EQ(p.console.cursor_row(), 2);
}

TEST(Paging, APrinterReportNeverPauses) {
  ScriptedProgram p;
  p.state.report_device = "LPT1:";
  // Far more lines than a screen page holds. The count is not even raised for a printer, as the
  // zero below shows.
  for (int i = 0; i < 100; ++i) count_report_line(p.state);
  EXPECT_EQ(p.device.key_waits(), 0);
  EXPECT_EQ(p.state.lines_on_screen, 0);
}

// One field to draw. The text flag picks the kind of request: a text field uses default_text and
// ignores value, a number field does the reverse.
struct FieldCase {
  const char* name;
  int row, col;
  const char* prompt;
  bool text;
  Single value;
  const char* default_text;
  int first_visible_col;  // where the current value's first character stands
  std::string shown;
};

TEST(InputField, ShowsTheCurrentValueWhereTheTypingStarts) {
  const FieldCase cases[] = {
      {"unit system", 3, 1, "Do You Wish To Use (1) English or (2) Metric Units", false, 2, "", 53,
       "2"},
      {"negative", 7, 6, "How Many", false, -5, "", 6 + 8 + 2, "-5"},
      {"drive", 20, 5, "Enter A, B, C, or D", true, 0, "A", 26, "A"},
      {"table cell", 9, 3, "", false, -5, "", 5, "-5"},
      {"table cell positive", 9, 17, "", false, 35, "", 19, "35"},
  };
  for (const auto& c : cases) {
    ScriptedProgram p;
    const FieldRequest field =
        c.text ? FieldRequest::text_field(c.row, c.col, c.prompt, c.default_text)
               : FieldRequest::number_field(c.row, c.col, c.prompt, c.value);
    // Without keys the run stops while the field waits for typing, which leaves the prompt, the
    // shown value and the cursor in place to be examined.
    EXPECT_FALSE(p.run([&](ProgramState& s) { input_field(s, field); }));
    // The value starts two columns after the end of the prompt, past the "? ": the drive prompt
    // has 19 characters from column 5, so it ends before column 24 and the A stands at 26. A
    // positive number gets no leading blank, so 35 starts in the same place as -5 would.
    EXPECT_EQ(p.at(c.row, c.first_visible_col, static_cast<int>(c.shown.size())), c.shown)
        << c.name;
    // The "? " of the line input stands right after the prompt.
    const int prompt_end = c.col + static_cast<int>(std::string(c.prompt).size());
    EXPECT_EQ(p.at(c.row, prompt_end, 2), "? ") << c.name;
    EXPECT_EQ(p.console.cursor_col(), prompt_end + 2) << c.name;
  }
}

TEST(InputField, EnterKeepsTypingReplaces) {
  // The number is read from the front of the typing as far as it goes, so "12abc" gives 12 and
  // "abc" gives 0, while the text keeps all that was typed. Enter alone keeps the number 7 but
  // leaves the text empty.
  struct Case {
    const char* keys;
    Single value;
    const char* text;
  } cases[] = {{"\r", 7, ""}, {"12abc\r", 12, "12abc"}, {"abc\r", 0, "abc"}, {"2.0\r", 2, "2.0"}};
  for (const auto& c : cases) {
    ScriptedProgram p(c.keys);
    FieldAnswer got;
    ASSERT_TRUE(p.run([&](ProgramState& s) {
      got = input_field(s, FieldRequest::number_field(20, 8, "Enter", 7));
    }));
    EXPECT_EQ(got.number, c.value) << c.keys;
    EXPECT_EQ(got.text, c.text) << c.keys;
  }
  ScriptedProgram text_field("\r");
  std::string got;
  // Unlike the number field above, whose text stays empty on Enter, ask_text returns the default
  // itself.
  text_field.run([&](ProgramState& s) { got = ask_text(s, 3, 1, "Accept (Y/N)", "Y"); });
  EXPECT_EQ(got, "Y");
}

TEST(InputField, ANumberTooLargeForSinglePrecisionIsAskedAgain) {
  ScriptedProgram p("1e99\r5\r");
  // Starts at a value that is neither the default 1 nor the typed 5, so that an answer never
  // stored would show.
  Single got = -1;
  ASSERT_TRUE(p.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 1); }));
  EXPECT_EQ(got, 5);
  EXPECT_EQ(p.device.beeps(), 1);
}

}  // namespace
}  // namespace taven
