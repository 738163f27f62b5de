// The calculation of one line without the dialogue: the figures of the final
// results, and on request the results file that the interactive run writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "calculation/results/run_sequence.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "linedata/line_data.h"
#include "study/lines/line_file_list.h"
#include "study/output/study_row.h"

namespace taven::study {

struct StudyOptions {
  const BuildProfile* build = &build_1_7();
  std::optional<Single> beta;  // none: the BETA guess is accepted
};

// The readers of taven-study and the Python module, all on the one reading
// of files/line_data_file (read_line_data_only, path_not_line_data_file).
//
// Reads a line data file as menu choice 2 does. Raises RunTimeError for a
// damaged file (with the same steps and codes as the interactive program),
// and NotLineDataFile for a file whose record 2 is not a line data file's.
LineData read_study_file(const std::filesystem::path& path);

// "ERROR IN LINE step  ERROR CODE code: what failed; what to check", the
// step and code as the termination message names them, then their words;
// for a file that is not a line data file, what it holds instead.
std::string run_time_error_text(const RunTimeError& error);

// "FILE: " and the error's text.
std::string describe_error(const std::string& file_label, const RunTimeError& error);

// Why a line data file could not be read: "FILE: no such file", that it
// cannot be reached (a looping link: the system's reason), that it is a
// folder or not an ordinary file (path_not_line_data_file), that its name
// holds a NUL byte, or the step and code of a file that cannot be read or is
// damaged.
std::string describe_read_failure(const std::string& file, const RunTimeError& error);

// A line data file read for a command; none, with why in `error` when it
// cannot be (as describe_read_failure says).
std::optional<LineData> read_study_line(const std::string& file, std::string& error);

// A line data file read for a row of a sweep; none, with `failure` the row
// that says why, when it cannot be read.
std::optional<LineData> read_line_for_row(const std::string& file, StudyRow& failure);

// The line data file of a question; why not on standard error.
std::optional<LineData> read_question_line(const std::string& file);

// A file of a run read: the line; or why not, as describe_read_failure says
// it; or, for a path of a list that turns out to be a folder, that it is one
// (it then stands for the folder's line data files).
struct EntryRead {
  std::optional<LineData> line;
  std::string error;
  bool folder = false;
};
EntryRead read_line_entry(const LineFileEntry& entry);

// The options of the build named "1.7" or "1.6" and a BETA, if one is given.
StudyOptions study_options_for(const std::string& build, const std::optional<double>& beta);

// The figures for a line in its own units. When results_file is given, the
// run's sequence also writes that file, byte for byte as the interactive run
// writes its results file. A calculation fault is reported in the row (ok
// false, error naming the step and code).
StudyRow study_line(const std::string& file_label, const LineData& line,
                    const StudyOptions& options,
                    const std::optional<std::filesystem::path>& results_file);

// Every figure of the run of a line in its own units, the BETA guess
// accepted or the given one used. Raises RunTimeError at the step of a
// calculation fault.
RunFigures study_line_rates(const LineData& line, const StudyOptions& options);

// The row of a computed line, and of one whose calculation failed, each
// with the warnings of the line (for a failed run, the BETA's only when it
// was given).
StudyRow computed_row(const std::string& file_label, const LineData& line, const RunFigures& rates);
StudyRow fault_row(const std::string& file_label, const LineData& line, const RunTimeError& error,
                   const StudyOptions& options);

// A failed row of a sweep or question says at which values it failed:
// "FILE (footing_value=0): ERROR IN LINE ...". `values` as "field=value, ...".
void name_values_in_error(StudyRow& row, const std::string& values);

// The results file of the run of a line, in memory: its bytes as the
// interactive run writes them, and, after a calculation fault, what it had
// written until then and the fault.
struct ResultsText {
  std::string text;
  std::optional<RunTimeError> fault;
};
ResultsText study_results_text(const LineData& line, const StudyOptions& options);

}  // namespace taven::study
