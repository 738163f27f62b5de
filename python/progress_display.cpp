#include "python/progress_display.h"

#include <pybind11/pybind11.h>

#include <cstdlib>

namespace py = pybind11;

namespace taven::python {

namespace {

// A piece of the bar on sys.stderr; a stream that cannot take it loses it
// (a bar is no result).
void write_to_python_stderr(const std::string& text) {
  const py::gil_scoped_acquire acquire;
  try {
    const py::object stream = py::module_::import("sys").attr("stderr");
    if (stream.is_none()) return;
    stream.attr("write")(py::str(text));
    stream.attr("flush")();
  } catch (const py::error_already_set&) {
    PyErr_Clear();
  }
}

}  // namespace

ProgressDisplay::ProgressDisplay(size_t total, bool shown) {
  if (!shown) return;
  bar_ = std::make_unique<study::ProgressBar>(
      total, true, [] { return std::chrono::steady_clock::now(); },
      study::progress_delay(std::getenv("TAVEN_STUDY_PROGRESS_DELAY_MS")), write_to_python_stderr);
}

void ProgressDisplay::advance(size_t count) {
  if (bar_) bar_->advance(count);
}

void ProgressDisplay::finish() {
  if (bar_) bar_->finish();
}

}  // namespace taven::python
