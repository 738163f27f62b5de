#include "study/commands/command_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "study/questions/field_values.h"

namespace taven::study {

void add_common_options(CLI::App& command, CommonOptions& options) {
  add_build_and_beta(command, options.build, options.beta);
  command
      .add_option("--results", options.results_dir,
                  "write each line's results file, as the interactive run writes it, into DIR")
      ->type_name("DIR")
      ->check(named("results folder"));
  command.add_option("--format", options.format, "output format: table, csv or json")
      ->check(CLI::IsMember({"table", "csv", "json"}));
  command
      .add_option("--jobs", options.jobs,
                  "compute on N threads (default: the machine's cores); the output is the same "
                  "for every N")
      ->type_name("N")
      ->check(CLI::Range(1u, 1024u));
}

void add_build_and_beta(CLI::App& command, std::string& build, std::optional<double>& beta) {
  command
      .add_option("--beta", beta,
                  "use this BETA (striking distance to ground over that to a wire) instead "
                  "of accepting the guess")
      ->check(CLI::Validator(
          [](const std::string& text) {
            double value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size()) return std::string();
            return beta_refused(value).value_or("");
          },
          ""));
  command.add_option("--build", build, "the build whose formulas to use: 1.7 or 1.6")
      ->check(CLI::IsMember({"1.7", "1.6"}));
}

void add_units(CLI::App& command, std::string& units, const std::string& what) {
  command.add_option("--units", units, what + ": per 100 km-years (km) or per 100 mi-years (mi)")
      ->check(CLI::IsMember({"km", "mi"}));
}

void add_plot_rate_options(CLI::App& command, PlotRateOptions& options) {
  command
      .add_option("--rate", options.rate,
                  "the rate of a two-field heat map: total, backflash or shielding")
      ->check(CLI::IsMember({"total", "backflash", "shielding"}));
  add_units(command, options.units, "the rates plotted");
  command
      .add_option("--at-most", options.at_most,
                  "draw the target: the rate at most R (a level line on a one-field plot, the "
                  "edge of the cells that meet it on a heat map)")
      ->type_name("R");
}

RateChoice plot_rate_choice(const PlotRateOptions& options) {
  return {parse_rate_kind(options.rate).value_or(RateKind::total),
          parse_rate_units(options.units).value_or(RateUnits::km)};
}

CLI::Validator named(const std::string& what) {
  return CLI::Validator(
      [what](const std::string& value) {
        return value.empty() ? "needs the name of a " + what + ", not an empty text"
                             : std::string();
      },
      "");
}

OutputFormat output_format(const std::string& name) {
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  return OutputFormat::table;
}

StudyOptions study_options(const CommonOptions& common) {
  return study_options_for(common.build, common.beta);
}

bool check_results_dir(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A file without a name leaves nothing behind, even if the run is killed
  // right here; where the file system has none, the folder's permissions.
  const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  const bool writable = probe >= 0 || ((errno == EOPNOTSUPP || errno == EISDIR) &&
                                       ::access(dir.c_str(), W_OK | X_OK) == 0);
  if (probe >= 0) ::close(probe);
  if (!writable)
    std::fprintf(stderr, "taven-study: cannot write to the results directory %s\n",
                 terminal_safe_text(dir).c_str());
  return writable;
}

}  // namespace taven::study
