// Expectations on the run-time error trap: an action must raise the error
// of a given step and code.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/run_time_error.h"

namespace taven::testing {

// Fails the test unless `action` raises RunTimeError at `step` with `code`;
// `what` names the case in a table of cases.
inline void expect_run_time_error(int step, int code, const std::function<void()>& action,
                                  const std::string& what = {}) {
  try {
    action();
    ADD_FAILURE() << what << (what.empty() ? "" : ": ") << "no run-time error (expected step "
                  << step << ", code " << code << ")";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), step) << what;
    EXPECT_EQ(e.code(), code) << what;
  }
}

}  // namespace taven::testing
