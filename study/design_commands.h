// The commands of taven-study that answer design questions: `target`
// (where a rate crosses a target value) and `sensitivity` (which field
// matters most), and the rate options of a grid sweep's heat map.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/line_study.h"
#include "study/rate_choice.h"
#include "study/study_row.h"
#include "study/sweep.h"

namespace taven::study {

// --rate, --units and --at-most of a sweep's plot.
struct PlotRateOptions {
  std::string rate = "total";
  std::string units = "km";
  std::optional<double> at_most;
};
void add_plot_rate_options(CLI::App& command, PlotRateOptions& options);
RateChoice plot_rate_choice(const PlotRateOptions& options);

// The `target` and `sensitivity` subcommands; run_design_command runs the
// one that was given on the command line (its exit status), nothing when
// neither was.
class DesignCommands {
 public:
  explicit DesignCommands(CLI::App& app);
  std::optional<int> run_design_command() const;

 private:
  struct TargetArguments {
    std::string file;
    std::string vary;
    std::string rate = "total";
    std::string units = "km";
    double at_most = 0;
    int samples = 64;
    std::optional<double> tolerance;
    std::string build = "1.7";
    std::optional<double> beta;
  };
  struct SensitivityArguments {
    std::string file;
    std::string by = "10%";
    std::string units = "km";
    std::string plot_path;
    std::string format = "table";
    std::string build = "1.7";
    std::optional<double> beta;
  };
  int run_target() const;
  int run_sensitivity() const;

  CLI::App* target_ = nullptr;
  CLI::App* sensitivity_ = nullptr;
  TargetArguments target_args_;
  SensitivityArguments sensitivity_args_;
};

// The first line of a question's report: the file and the line's name, with
// any control byte of either shown escaped.
std::string question_heading(const std::string& file, const LineData& line);

// The --beta and --build options of a command.
void add_build_and_beta(CLI::App& command, std::string& build, std::optional<double>& beta);

// A grid sweep of one line over two fields: the rows in the chosen format on
// standard output and, with a plot path, the heat map. Returns the exit
// status (0 all computed, 1 some failed or the plot could not be written).
int grid_sweep_output(const std::string& file, const LineData& line, const SweepRange& first,
                      const SweepRange& second, const StudyOptions& options,
                      const std::string& results_dir, OutputFormat format,
                      const std::string& plot_path, const PlotRateOptions& plot_rate,
                      unsigned jobs);

}  // namespace taven::study
