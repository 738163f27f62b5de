#include "study/commands/command_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "study/lines/input_overwrite.h"
#include "study/plots/plot_file.h"
#include "study/questions/field_values.h"

namespace taven::study {

namespace {

// One of a fixed set of words, refused in the program's words.
CLI::Validator one_of(std::vector<std::string> words) {
  std::string listed;
  for (size_t i = 0; i < words.size(); ++i)
    listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return CLI::Validator(
      [words, listed](std::string& value) -> std::string {
        for (const std::string& word : words)
          if (value == word) return "";
        return "'" + value + "' is none of " + listed;
      },
      "");
}

std::string value_words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : "|") + word;
  return text;
}

}  // namespace

CLI::Validator word_choice(std::vector<std::string> words) {
  return one_of(std::move(words));
}

CLI::Validator whole_number_from(long low, long high, const std::string& what) {
  return CLI::Validator(
      [low, high, what](std::string& value) -> std::string {
        long number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc() && end == value.data() + value.size() && number >= low &&
            number <= high)
          return "";
        return "wants " + what + ", a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + value + "'";
      },
      "");
}

CLI::Validator any_number(const std::string& what) {
  return CLI::Validator(
      [what](std::string& value) -> std::string {
        double number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc() && end == value.data() + value.size() && std::isfinite(number))
          return "";
        return "wants " + what + ", a number such as 0.8 or 2.5e-3, not '" + value + "'";
      },
      "");
}

void add_format(CLI::App& command, std::string& format, const std::vector<std::string>& formats) {
  command.add_option("-f,--format", format, "the output format (default: " + format + ")")
      ->option_text(value_words(formats))
      ->check(one_of(formats));
}

void add_common_options(CLI::App& command, CommonOptions& options) {
  add_build_and_beta(command, options.build, options.beta);
  command
      .add_option("--results", options.results_dir,
                  "write each line's results file, as the interactive run writes it, into DIR "
                  "(default: none)")
      ->option_text("DIR")
      ->check(named("results folder"));
  add_format(command, options.format);
  add_jobs(command, options.jobs);
}

void add_jobs(CLI::App& command, unsigned& jobs) {
  command
      .add_option("-j,--jobs", jobs,
                  "compute on N threads (default: the CPUs this process may run on, " +
                      std::to_string(jobs) + " here); the output is the same for every N")
      ->option_text("N")
      ->check(whole_number_from(1, MAX_JOBS, "a number of threads"));
}

void add_build_and_beta(CLI::App& command, std::string& build, std::optional<double>& beta) {
  command
      .add_option("--beta", beta,
                  "use this BETA (striking distance to ground over that to a wire) instead of "
                  "the guess (default: the guess, as when it is accepted; 0 is the guess too)")
      ->option_text("B")
      ->check(any_number("a BETA"))
      ->check(CLI::Validator(
          [](const std::string& text) {
            double value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size()) return std::string();
            return beta_refused(value).value_or("");
          },
          ""));
  const std::vector<std::string> builds = {"1.7", "1.6"};
  command.add_option("--build", build, "the build whose formulas to use (default: " + build + ")")
      ->option_text(value_words(builds))
      ->check(one_of(builds));
}

void add_units(CLI::App& command, std::string& units, const std::string& what) {
  const std::vector<std::string> all = {"km", "mi"};
  command
      .add_option("--units", units,
                  what + ": per 100 km-years or per 100 mi-years (default: " + units + ")")
      ->option_text(value_words(all))
      ->check(one_of(all));
}

void add_rate(CLI::App& command, std::string& rate, const std::string& what,
              const std::vector<std::string>& rates) {
  command.add_option("--rate", rate, what + " (default: " + rate + ")")
      ->option_text(value_words(rates))
      ->check(one_of(rates));
}

void add_plot_rate_options(CLI::App& command, PlotRateOptions& options) {
  add_rate(command, options.rate, "the rate of a two-field heat map");
  add_units(command, options.units, "the rates plotted");
  command
      .add_option("--at-most", options.at_most,
                  "draw the target: the rate at most R (a level line on a one-field plot, the "
                  "edge of the cells that meet it on a heat map; default: none)")
      ->option_text("R")
      ->check(any_number("a rate"));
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

bool plot_refused(const std::string& plot_path, const std::vector<std::string>& inputs) {
  if (plot_path.empty()) return false;
  if (auto refused = plot_path_refused(plot_path)) {
    std::fprintf(stderr, "taven-study: %s\n", refused->c_str());
    return true;
  }
  for (const std::string& input : inputs) {
    if (auto overwrite = find_output_overwriting_input(plot_path, input)) {
      std::fprintf(stderr, "taven-study: %s\n",
                   input_overwrite_message(*overwrite, "the plot").c_str());
      return true;
    }
  }
  return false;
}

bool check_results_dir(const std::string& dir, const std::string& what) {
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
    std::fprintf(stderr, "taven-study: cannot write to the %s %s\n", what.c_str(),
                 terminal_safe_text(dir).c_str());
  return writable;
}

}  // namespace taven::study
