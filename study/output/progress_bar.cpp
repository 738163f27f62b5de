/*
 * Counts finished work and redraws a one-line bar in place, starting each drawing with a carriage
 * return and no line end. Each advance adds to the count first and then decides whether to draw:
 * not while disabled, not before the delay has passed, and not too soon after the last drawing.
 * Clock and output are functions held by the bar, so the same logic runs on a terminal or under a
 * test. Finishing blanks the line and disables further drawing; the destructor does it too.
 */
#include "study/output/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace taven::study {

namespace {

constexpr std::chrono::milliseconds DEFAULT_DELAY{1000};
constexpr std::chrono::milliseconds REDRAW_INTERVAL{100};

void write_to_stderr(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

bool stderr_is_terminal() {
  return isatty(STDERR_FILENO) != 0;
}

// The whole setting must be a number that is not negative: "250" gives 250 ms and "0" lets the
// first advance draw, while "", "50x" and "-1" give the default. The check on the end pointer is
// what refuses trailing text, since from_chars by itself accepts the leading digits.
std::chrono::milliseconds progress_delay(const char* setting) {
  if (setting == nullptr) return DEFAULT_DELAY;
  const std::string_view text(setting);
  long long ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || ms < 0)
    return DEFAULT_DELAY;
  return std::chrono::milliseconds(ms);
}

ProgressBar::ProgressBar(size_t total, bool enabled)
    : ProgressBar(total, enabled, std::chrono::steady_clock::now,
                  progress_delay(std::getenv("TAVEN_STUDY_PROGRESS_DELAY_MS")), write_to_stderr) {}

// Members are set in the order the class declares them, so clock_ must stay declared before
// start_, which calls it. The delay and the rate are both measured from this moment.
ProgressBar::ProgressBar(size_t total, bool enabled, Clock clock, std::chrono::milliseconds delay,
                         Output output)
    : total_(total),
      enabled_(enabled),
      clock_(std::move(clock)),
      delay_(delay),
      output_(std::move(output)),
      start_(clock_()),
      last_draw_(start_) {}

ProgressBar::~ProgressBar() {
  finish();
}

// The subtraction is capped at the total so that the unsigned count cannot wrap. A total of 5 with
// 1 removed and 12 added becomes 16.
void ProgressBar::change_total(size_t removed, size_t added) {
  total_ = total_ - std::min(removed, total_) + added;
}

void ProgressBar::advance(size_t count) {
  done_ += count;
  if (!enabled_) return;
  const auto now = clock_();
  if (now - start_ < delay_) return;
  // The first drawing and the one that completes the count skip the interval, so a full bar shows
  // even when the last step comes right after another.
  if (shown_ && now - last_draw_ < REDRAW_INTERVAL && done_ != total_) return;
  last_draw_ = now;
  draw();
}

namespace {

// "2.0/s", "37/s": two figures enough to read a rate by.
std::string rate_text(double per_second) {
  char buf[32];
  std::snprintf(buf, sizeof buf, per_second < 10 ? "%.1f/s" : "%.0f/s", per_second);
  return buf;
}

// "45s", "3:07", "1:02:03".
std::string duration_text(double seconds) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): to the nearest second, halves up; never negative
  const auto whole = static_cast<long long>(seconds + 0.5);
  char buf[32];
  if (whole < 60) {
    std::snprintf(buf, sizeof buf, "%llds", whole);
  } else if (whole < 3600) {
    std::snprintf(buf, sizeof buf, "%lld:%02lld", whole / 60, whole % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  }
  return buf;
}

}  // namespace

// "[####....] 2/4  50%  2.0/s  1s left": the count, the share done, the rate
// so far and the time the rest takes at that rate.
void ProgressBar::draw() {
  constexpr int WIDTH = 40;
  const double share = total_ == 0 ? 1.0 : static_cast<double>(done_) / static_cast<double>(total_);
  // Rounded down, as the percentage is: 2 of 3 fills 26 of the 40 places and shows 66%. An empty
  // total counts as complete, which also avoids dividing by zero.
  const int filled = static_cast<int>(share * WIDTH);
  std::string line = "[";
  line += std::string(static_cast<size_t>(filled), '#');
  line += std::string(static_cast<size_t>(WIDTH - filled), '.');
  line += "] " + std::to_string(done_) + "/" + std::to_string(total_) + "  " +
          std::to_string(static_cast<int>(share * 100)) + "%";
  const double elapsed = std::chrono::duration<double>(clock_() - start_).count();
  if (elapsed > 0 && done_ > 0) {
    const double per_second = static_cast<double>(done_) / elapsed;
    line += "  " + rate_text(per_second) + "  " +
            duration_text(static_cast<double>(total_ - done_) / per_second) + " left";
  }
  // Blanks over what is left of a longer line drawn before.
  const size_t shown = line.size();
  if (line.size() < drawn_width_) line += std::string(drawn_width_ - line.size(), ' ');
  // The length without the blanks is kept, so the next drawing covers just the visible text. A bar
  // of 70 characters after one of 75 gets 5 blanks.
  drawn_width_ = shown;
  output_("\r" + line);
  shown_ = true;
}

// The bar is erased: the terminal's line is as it was before it.
void ProgressBar::finish() {
  if (shown_) {
    output_("\r" + std::string(drawn_width_, ' ') + "\r");
    shown_ = false;
  }
  enabled_ = false;
}

}  // namespace taven::study
