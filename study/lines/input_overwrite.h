// An input of a command that one of its outputs would overwrite: a results
// file or a plot that is the input itself, reached by the same name, through
// a symbolic link, or as a hard link of it. Results files of an earlier run
// are replaced as ever; an input never is. Checked before any work.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace taven::study {

struct InputOverwrite {
  std::string output;  // the results file (folder and name) or the plot
  std::string input;
};

// `writes(name)`: whether the command writes a results file of that name
// into results_dir (which exists). `input(n)`, n < inputs: the input paths.
// The first input, in input order, that a results file would overwrite: one
// that is the file a results name in the folder leads to (links followed,
// compared by device and inode), or one not there yet whose path, its folder
// resolved, is a results file's.
std::optional<InputOverwrite> find_results_overwriting_input(
    const std::string& results_dir, const std::function<bool(std::string_view)>& writes,
    size_t inputs, const std::function<std::string(size_t)>& input);

// The same for one output file (a plot) and one input.
std::optional<InputOverwrite> find_output_overwriting_input(const std::string& output,
                                                            const std::string& input);

// "the results file out/IN.res would overwrite the input IN.DAT: they are
// the same file", for a usage error (report_message shows the names safely).
std::string input_overwrite_message(const InputOverwrite& overwrite, std::string_view what);

}  // namespace taven::study
