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
  EXPECT_EQ(p.row(25),
            "TAVEN 1.7 1/90   01-15-1990  09:30:00      PrtSc key --> PRINTED COPY of Screen ");
  EXPECT_EQ(p.console.cursor_row(), 2);
  EXPECT_EQ(p.console.cursor_col(), 1);

  StringChannel file;
  write_title_line(p.state, file);
  EXPECT_EQ(file.text(), title_line(" M A I N  M E N U ") + "\r\n");
}

TEST(Paging, TheTwentyFourthCountedLinePausesAndRedrawsTheFrame) {
  ScriptedProgram p("x");
  p.state.screen_title = " D A T A   R E V I E W ";
  p.state.report_device = "scrn:";  // any letter case names the screen
  draw_screen_frame(p.state);
  p.state.lines_on_screen = 0;
  for (int i = 1; i <= 23; ++i) {
    p.console.write("line " + std::to_string(i));
    p.console.new_line();
    count_report_line(p.state);
  }
  EXPECT_EQ(p.device.key_waits(), 0);
  p.console.write("line 24");
  p.console.new_line();
  ASSERT_TRUE(p.run([](ProgramState& s) { count_report_line(s); }));
  EXPECT_EQ(p.device.key_waits(), 1);
  EXPECT_EQ(p.state.lines_on_screen, 0);
  EXPECT_EQ(p.row(1), title_line(" D A T A   R E V I E W "));
  EXPECT_EQ(p.row(2), std::string(80, ' '));
  EXPECT_EQ(p.console.cursor_row(), 2);
}

TEST(Paging, APrinterReportNeverPauses) {
  ScriptedProgram p;
  p.state.report_device = "LPT1:";
  for (int i = 0; i < 100; ++i) count_report_line(p.state);
  EXPECT_EQ(p.device.key_waits(), 0);
  EXPECT_EQ(p.state.lines_on_screen, 0);
}

}  // namespace
}  // namespace taven
