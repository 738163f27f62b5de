#include "python/interrupt.h"

namespace taven::python {

namespace {

// Often enough that Ctrl-C stops a run at once, seldom enough that taking
// the interpreter costs nothing.
constexpr std::chrono::milliseconds CHECK_INTERVAL{20};

}  // namespace

void SignalCheck::operator()() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_check_ < CHECK_INTERVAL) return;
  last_check_ = now;
  const pybind11::gil_scoped_acquire acquire;
  if (PyErr_CheckSignals() != 0) throw Interrupted{};
}

}  // namespace taven::python
