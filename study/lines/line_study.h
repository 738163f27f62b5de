// The calculation of one line without the dialogue: the figures of the final
// results, and on request the results file that the interactive run writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "linedata/line_data.h"
#include "study/output/study_row.h"

namespace taven::study {

struct StudyOptions {
  const BuildProfile* build = &build_1_7();
  std::optional<Single> beta;  // none: the BETA guess is accepted
};

// Reads a line data file as menu choice 2 does. Raises RunTimeError for a
// damaged file (with the same steps and codes as the interactive program).
LineData read_study_file(const std::filesystem::path& path);

// "FILE: ERROR IN LINE step  ERROR CODE code", as the termination message names them.
std::string describe_error(const std::string& file_label, const RunTimeError& error);

// A line data file read for a command; none, with why in `error` when it
// cannot be: "FILE: no such file", that it cannot be reached (a looping
// link: the system's reason), that it is a folder or not an ordinary file,
// or the step and code of a file that cannot be read or is damaged.
std::optional<LineData> read_study_line(const std::string& file, std::string& error);

// The options of the build named "1.7" or "1.6" and a BETA, if one is given.
StudyOptions study_options_for(const std::string& build, const std::optional<double>& beta);

// The figures for a line in its own units. When results_file is given, the
// run's sequence also writes that file, byte for byte as the interactive run
// writes its results file. A calculation fault is reported in the row (ok
// false, error naming the step and code).
StudyRow study_line(const std::string& file_label, const LineData& line,
                    const StudyOptions& options,
                    const std::optional<std::filesystem::path>& results_file);

}  // namespace taven::study
