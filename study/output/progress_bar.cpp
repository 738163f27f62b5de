#include "study/output/progress_bar.h"

#include <unistd.h>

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

void ProgressBar::advance() {
  ++done_;
  if (!enabled_) return;
  const auto now = clock_();
  if (now - start_ < delay_) return;
  if (shown_ && now - last_draw_ < REDRAW_INTERVAL && done_ != total_) return;
  last_draw_ = now;
  draw();
}

void ProgressBar::draw() {
  constexpr int WIDTH = 40;
  const double share = total_ == 0 ? 1.0 : static_cast<double>(done_) / static_cast<double>(total_);
  const int filled = static_cast<int>(share * WIDTH);
  std::string line = "\r[";
  line += std::string(static_cast<size_t>(filled), '#');
  line += std::string(static_cast<size_t>(WIDTH - filled), '.');
  line += "] " + std::to_string(done_) + "/" + std::to_string(total_);
  output_(line);
  shown_ = true;
}

void ProgressBar::finish() {
  if (shown_) {
    draw();
    output_("\n");
    shown_ = false;
  }
  enabled_ = false;
}

}  // namespace taven::study
