// Ctrl-C during a long computation. The calculation runs with the
// interpreter released, so Python's signal handlers would wait for its end;
// the calling thread takes the interpreter back between batches, for a
// moment, and runs them. A handler that raises (KeyboardInterrupt) stops
// the work: the threads finish their batch and end, and the exception is
// raised from the call.
#pragma once

#include <pybind11/pybind11.h>

#include <chrono>

namespace taven::python {

// Thrown through the computation when a signal handler raised; the Python
// exception is pending meanwhile.
struct Interrupted {};

// Called on the calling thread, the interpreter released: every 20 ms at
// most it runs Python's signal handlers, and throws Interrupted when one
// raised.
class SignalCheck {
 public:
  void operator()();

 private:
  std::chrono::steady_clock::time_point last_check_{};
};

// Runs `work` with the interpreter released; an Interrupted out of it is
// raised as the pending Python exception.
template <typename Work>
decltype(auto) without_interpreter(Work&& work) {
  try {
    const pybind11::gil_scoped_release release;
    return work();
  } catch (const Interrupted&) {
    throw pybind11::error_already_set();
  }
}

}  // namespace taven::python
