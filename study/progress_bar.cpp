/*
 * Counts finished steps and redraws one terminal line in place by returning the cursor to its
 * start. advance() limits how often draw() runs, and finish(), which the destructor also calls,
 * ends the line and stops further drawing.
 */
#include "study/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace taven::study {

bool stderr_is_terminal() {
  return isatty(STDERR_FILENO) != 0;
}

ProgressBar::ProgressBar(size_t total, bool enabled)
    : total_(total),
      enabled_(enabled),
      start_(std::chrono::steady_clock::now()),
      last_draw_(start_) {}

ProgressBar::~ProgressBar() {
  finish();
}

void ProgressBar::advance() {
  ++done_;
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < std::chrono::seconds(1)) return;
  // The last step is drawn even within the 100 ms, so the bar reaches its total.
  if (shown_ && now - last_draw_ < std::chrono::milliseconds(100) && done_ != total_) return;
  last_draw_ = now;
  draw();
}

void ProgressBar::draw() {
  constexpr int WIDTH = 40;
  // A total of 0 shows as full and avoids 0 / 0. At 5 of 20 steps, 10 of the 40 places are filled;
  // done_ must not pass total_.
  const double share = total_ == 0 ? 1.0 : static_cast<double>(done_) / static_cast<double>(total_);
  const int filled = static_cast<int>(share * WIDTH);
  std::string bar(static_cast<size_t>(filled), '#');
  bar += std::string(static_cast<size_t>(WIDTH - filled), '.');
  std::fprintf(stderr, "\r[%s] %zu/%zu", bar.c_str(), done_, total_);
  std::fflush(stderr);
  shown_ = true;
}

// A second call writes nothing, because shown_ is false by then.
void ProgressBar::finish() {
  if (shown_) {
    draw();
    std::fputs("\n", stderr);
    shown_ = false;
  }
  enabled_ = false;
}

}  // namespace taven::study
