/*
 * Turns the build, beta and jobs arguments into what a study takes, refusing a wrong build or
 * thread count with ValueError.
 */
#include "python/run_options.h"

#include "study/lines/ordered_parallel_map.h"

namespace py = pybind11;

namespace taven::python {

const BuildProfile& build_profile(const std::string& build) {
  for (const BuildProfile* profile : {&build_1_7(), &build_1_6()}) {
    if (profile->version == build) return *profile;
  }
  throw py::value_error("build must be '1.7' or '1.6', not '" + build + "'");
}

study::StudyOptions run_options(const std::string& build, const std::optional<double>& beta) {
  // Called only for its refusal: the profile is dropped, but an unknown build throws before
  // study_options_for sees it.
  build_profile(build);
  return study::study_options_for(build, beta);
}

unsigned thread_count(const std::optional<int>& jobs) {
  if (!jobs) return study::usable_cpus();
  if (*jobs < 1 || *jobs > static_cast<int>(study::MAX_JOBS))
    throw py::value_error("jobs must be from 1 to " + std::to_string(study::MAX_JOBS) + ", not " +
                          std::to_string(*jobs));
  // At least 1 by now, so the cast keeps the value.
  return static_cast<unsigned>(*jobs);
}

}  // namespace taven::python
