// A progress bar on standard error for long runs and sweeps: shown only when
// standard error is a terminal and the work has taken more than a second.
#pragma once

#include <chrono>
#include <cstddef>

namespace taven::study {

class ProgressBar {
 public:
  ProgressBar(size_t total, bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void advance();
  void finish();

 private:
  void draw();

  size_t total_;
  size_t done_ = 0;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_;
};

// True when standard error is a terminal.
bool stderr_is_terminal();

}  // namespace taven::study
