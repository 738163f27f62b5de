// taven-study footing: from the measured footing resistance of each tower to
// the line's ten footing values and its figures, and the fewest towers to
// treat, worst first, for a target rate.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "study/ordered_parallel_map.h"

namespace taven::study {

struct FootingArguments {
  std::string line_file;
  std::string measured;
  std::string column;     // a header name or a column number; empty: the only column
  std::string id_column;  // likewise; empty: towers known by their rows
  bool skip_bad = false;
  std::string write_path;
  std::string improve_to;  // the footing of a treated tower, as typed
  std::optional<double> at_most;
  std::string rate = "total";
  std::string units = "km";
  std::string plot_path;
  std::string format = "table";
  unsigned jobs = machine_cores();
  std::string build = "1.7";
  std::optional<double> beta;
};

// What the command does, for the list of commands.
extern const char* const FOOTING_COMMAND_SUMMARY;

// The command's arguments and options, on its CLI::App.
void set_up_footing_command(CLI::App& command, FootingArguments& args);

// Runs the command; returns the exit status: 0 done (with --improve-to: a
// count of towers meets the target), 1 a calculation failed, the target is
// not met or a file could not be written, 2 a usage error (a bad
// measurement included).
int run_footing_command(const FootingArguments& args);

}  // namespace taven::study
