// Options that several taven-study commands share, each set up in one place
// so that every command offers it alike, and what they turn into: the build
// and BETA, the output format, --jobs, a results folder, the rate, units and
// target of a question or a plot.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "study/lines/line_study.h"
#include "study/lines/ordered_parallel_map.h"
#include "study/output/study_row.h"
#include "study/questions/rate_choice.h"

namespace taven::study {

// The options of run and sweep.
struct CommonOptions {
  std::string build = "1.7";
  std::optional<double> beta;
  std::string results_dir;
  std::string format = "table";
  unsigned jobs = machine_cores();
};
// --beta, --build, --results, --format and --jobs.
void add_common_options(CLI::App& command, CommonOptions& options);

// The --beta and --build options of a command.
void add_build_and_beta(CLI::App& command, std::string& build, std::optional<double>& beta);

// --format, one of `formats` ("table", "csv", "json").
void add_format_option(CLI::App& command, std::string& format,
                       const std::vector<std::string>& formats, const std::string& help);

// --jobs N: the threads to compute on.
void add_jobs_option(CLI::App& command, unsigned& jobs);

// --rate, one of `kinds` ("total", "backflash", "shielding").
void add_rate_option(CLI::App& command, std::string& rate, const std::vector<std::string>& kinds,
                     const std::string& help);

// --units km|mi: per 100 km-years or per 100 mi-years; `what` says which
// rates they are ("the rates plotted").
void add_units_option(CLI::App& command, std::string& units, const std::string& what);

// --at-most R: a target rate, required or optional as the command makes it.
template <typename Target>
CLI::Option* add_at_most_option(CLI::App& command, Target& at_most, const std::string& help) {
  return command.add_option("--at-most", at_most, help)->type_name("R");
}

// --rate, --units and --at-most of a sweep's plot.
struct PlotRateOptions {
  std::string rate = "total";
  std::string units = "km";
  std::optional<double> at_most;
};
void add_plot_rate_options(CLI::App& command, PlotRateOptions& options);
RateChoice plot_rate_choice(const PlotRateOptions& options);

OutputFormat output_format(const std::string& name);
StudyOptions study_options(const CommonOptions& common);

// A results directory that cannot be written is refused before any work
// (with a message); true when there is none or it can be written.
bool check_results_dir(const std::string& dir);

}  // namespace taven::study
