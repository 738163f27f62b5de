// The arguments the module's runs share with taven-study: the build, the
// BETA and the number of threads.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "core/build_profile.h"
#include "study/lines/line_study.h"

namespace taven::python {

// The build "1.7" or "1.6"; ValueError for another.
const BuildProfile& build_profile(const std::string& build);

// A run's options: the build's formulas and texts, and the BETA (none: the
// guess is accepted, as taven-study without --beta).
study::StudyOptions run_options(const std::string& build, const std::optional<double>& beta);

// The number of threads: the machine's cores for none; ValueError outside
// 1 to the most a study takes.
unsigned thread_count(const std::optional<int>& jobs);

}  // namespace taven::python
