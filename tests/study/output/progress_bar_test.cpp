// The progress bar of taven-study on a clock the test moves: nothing for a
// short run, then the bar, redrawn in place at most every tenth of a second,
// and always the final count.
#include "study/output/progress_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace taven::study {
namespace {

using namespace std::chrono_literals;

struct Recorded {
  std::chrono::steady_clock::time_point now{};
  std::string output;
};

ProgressBar bar_on(Recorded& rec, size_t total, bool enabled) {
  return ProgressBar(
      total, enabled, [&rec] { return rec.now; }, 1000ms,
      [&rec](const std::string& text) { rec.output += text; });
}

TEST(ProgressBar, AppearsAfterTheDelayThenAtMostEveryTenthOfASecond) {
  Recorded rec;
  ProgressBar bar = bar_on(rec, 4, true);
  rec.now += 999ms;
  bar.advance();  // 1 of 4, still within the first second
  EXPECT_EQ(rec.output, "");
  rec.now += 1ms;
  bar.advance();  // 2 of 4
  EXPECT_EQ(rec.output, "\r[####################....................] 2/4  50%  2.0/s  1s left");
  rec.output.clear();
  rec.now += 99ms;
  bar.advance();  // 3 of 4, too soon to redraw
  EXPECT_EQ(rec.output, "");
  bar.advance();  // the last one is always drawn, over the longer line before it
  EXPECT_EQ(rec.output, "\r[########################################] 4/4  100%  3.6/s  0s left");
  rec.output.clear();
  bar.finish();  // erased
  EXPECT_EQ(rec.output, "\r" + std::string(68, ' ') + "\r");
  rec.output.clear();
  bar.finish();  // once
  EXPECT_EQ(rec.output, "");
}

TEST(ProgressBar, NothingForAShortRunOrWhenNotOnATerminal) {
  for (bool enabled : {true, false}) {
    Recorded rec;
    {
      ProgressBar bar = bar_on(rec, 3, enabled);
      bar.advance();
      bar.advance();
      if (!enabled) rec.now += 5s;
      bar.advance();
    }  // finished by its destructor
    EXPECT_EQ(rec.output, "") << enabled;
  }
}

TEST(ProgressBar, DelayFromTheSettingOrOneSecond) {
  struct Case {
    const char* setting;
    std::chrono::milliseconds delay;
  } cases[] = {{nullptr, 1000ms}, {"0", 0ms},      {"250", 250ms},  {"", 1000ms},
               {"-5", 1000ms},    {"abc", 1000ms}, {"12x", 1000ms}, {" 7", 1000ms}};
  for (const Case& c : cases) {
    EXPECT_EQ(progress_delay(c.setting), c.delay) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace taven::study
