// Options that several taven-study commands share, and what they turn into:
// the build and BETA, the output format, --jobs, a results folder, and the
// rate, units and target of a plot.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "parallel/ordered_parallel_map.h"
#include "study/lines/line_study.h"
#include "study/output/study_row.h"
#include "study/questions/rate_choice.h"

namespace taven::study {

// The options of run and sweep.
struct CommonOptions {
  std::string build = "1.7";
  std::optional<double> beta;
  std::string results_dir;
  std::string format = "table";
  unsigned jobs = usable_cpus();
};
// --beta, --build, --results, --format and --jobs.
void add_common_options(CLI::App& command, CommonOptions& options);

// --format (-f): table, csv or json, or the formats given.
void add_format(CLI::App& command, std::string& format,
                const std::vector<std::string>& formats = {"table", "csv", "json"});

// --jobs (-j): the threads to compute on.
void add_jobs(CLI::App& command, unsigned& jobs);

// A number option's value checked before the parser converts it, with a
// message in the program's words: a whole number from `low` to `high`, or
// any number.
CLI::Validator whole_number_from(long low, long high, const std::string& what);
CLI::Validator any_number(const std::string& what);

// A value that is one of the words, refused in the program's words ("'x' is
// none of km or mi").
CLI::Validator word_choice(std::vector<std::string> words);

// The --beta and --build options of a command.
void add_build_and_beta(CLI::App& command, std::string& build, std::optional<double>& beta);

// --units: per 100 km-years (km) or per 100 mi-years (mi); `what` names the
// rates it applies to.
void add_units(CLI::App& command, std::string& units, const std::string& what);

// --rate: total, backflash or shielding (or the rates given); `what` says
// what it chooses.
void add_rate(CLI::App& command, std::string& rate, const std::string& what,
              const std::vector<std::string>& rates = {"total", "backflash", "shielding"});

// --rate, --units and --at-most of a sweep's plot.
struct PlotRateOptions {
  std::string rate = "total";
  std::string units = "km";
  std::optional<double> at_most;
};
void add_plot_rate_options(CLI::App& command, PlotRateOptions& options);
RateChoice plot_rate_choice(const PlotRateOptions& options);

// Refuses an empty value of a path option (`what` names what it names): an
// option given as "" would otherwise silently mean none at all.
CLI::Validator named(const std::string& what);

OutputFormat output_format(const std::string& name);
StudyOptions study_options(const CommonOptions& common);

// A plot path that cannot be written (see plot_path_refused), or that would
// replace one of the inputs, is refused before any work, with its message;
// true when refused, false for none or a sound one.
bool plot_refusal_reported(const std::string& plot_path, const std::vector<std::string>& inputs);

// A results directory that cannot be written, or that cannot be made (its
// own folder missing or not writable), is refused before any work, with a
// message naming it as `what`: true when refused. Nothing is made yet.
bool results_dir_refusal_reported(const std::string& dir,
                                  const std::string& what = "results directory");

// Makes the results directory when it is missing (only the last folder of
// its path), once the command is sure to run; false, with a message, when
// it cannot.
bool make_results_dir(const std::string& dir, const std::string& what = "results directory");

}  // namespace taven::study
