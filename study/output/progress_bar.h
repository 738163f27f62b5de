// A progress bar on standard error for long runs and sweeps: shown only when
// standard error is a terminal and the work has taken more than a second,
// with the count, the share done, the rate and the time left; erased when
// the work ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace taven::study {

class ProgressBar {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Output = std::function<void(const std::string&)>;

  // On standard error with the steady clock; the bar appears after a second
  // (after TAVEN_STUDY_PROGRESS_DELAY_MS milliseconds when that is set: the
  // real-terminal test shows the bar at once, however fast the machine).
  ProgressBar(size_t total, bool enabled);
  // With the given clock, delay and output, for tests.
  ProgressBar(size_t total, bool enabled, Clock clock, std::chrono::milliseconds delay,
              Output output);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `count` more done.
  void advance(size_t count = 1);
  // The work grew or shrank by what was not known at the start (a folder
  // named in a list stands for its files).
  void change_total(size_t removed, size_t added);
  void finish();

 private:
  void draw();

  size_t total_;
  size_t done_ = 0;
  bool enabled_;
  bool shown_ = false;
  Clock clock_;
  std::chrono::milliseconds delay_;
  Output output_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_;
  size_t drawn_width_ = 0;  // of the bar last drawn
};

// True when standard error is a terminal.
bool stderr_is_terminal();

// The delay before the bar appears: TAVEN_STUDY_PROGRESS_DELAY_MS, a whole
// number of milliseconds, when set to one; otherwise one second.
std::chrono::milliseconds progress_delay(const char* setting);

}  // namespace taven::study
