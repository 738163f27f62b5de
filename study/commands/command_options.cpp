/*
 * Binds the options that several commands share to variables of the caller, and turns the parsed
 * values into study settings. Each option carries validators, so a bad value is refused during the
 * parse. A bound variable must outlive the parse and hold its default when the option is added,
 * because some help texts quote that default. Once the parse is done, the two refusal functions
 * test the plot and results paths before any work, and make_results_dir comes after them, since it
 * relies on what they have ruled out.
 */
#include "study/commands/command_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "study/lines/input_overwrite.h"
#include "study/output/study_message.h"
#include "study/plots/plot_file.h"
#include "study/questions/field_values.h"

namespace taven::study {

namespace {

// One of a fixed set of words, refused in the program's words.
CLI::Validator one_of(std::vector<std::string> words) {
  std::string listed;
  // Commas between the words and "or" before the last: three words give "total, backflash or
  // shielding", two give "km or mi".
  for (size_t i = 0; i < words.size(); ++i)
    listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  // CLI11 takes an empty return as acceptance and any other text as the refusal message. The match
  // is exact, letter case included, so "KM" is refused where "km" is listed.
  return CLI::Validator(
      [words, listed](std::string& value) -> std::string {
        for (const std::string& word : words)
          if (value == word) return "";
        return quoted_excerpt(value) + " is none of " + listed;
      },
      "");
}

// Joins the words for the value's place in the help, as in "km|mi".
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
        // from_chars stops at the first character it cannot use, so the end of the text must be
        // reached too: "8x" and "2.5" are refused although 8 and 2 were read. An empty text, or a
        // number too large for a long, comes back as an error.
        if (error == std::errc() && end == value.data() + value.size() && number >= low &&
            number <= high)
          return "";
        return "wants " + what + ", a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not " + quoted_excerpt(value);
      },
      "");
}

CLI::Validator any_number(const std::string& what) {
  return CLI::Validator(
      [what](std::string& value) -> std::string {
        double number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars also reads "inf" and "nan" as doubles; isfinite turns them away. Text left
        // over after the number, as in "0.8x", is refused because the end is not reached.
        if (error == std::errc() && end == value.data() + value.size() && std::isfinite(number))
          return "";
        return "wants " + what + ", a number such as 0.8 or 2.5e-3, not " + quoted_excerpt(value);
      },
      "");
}

// The default in the help is the value `format` holds at this call; setting it later would leave
// the help out of step.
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
            // Text that is not wholly a number passes here because any_number, attached first, has
            // already refused it with its own message. Only the judgement of beta_refused on the
            // converted value is left, and no objection becomes the empty text.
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
  return rate_choice(options.rate, options.units);
}

CLI::Validator named(const std::string& what) {
  return CLI::Validator(
      [what](const std::string& value) {
        return value.empty() ? "needs the name of a " + what + ", not an empty text"
                             : std::string();
      },
      "");
}

// A name other than csv or json gives the table, so unknown names must be stopped earlier, as the
// check in add_format does.
OutputFormat output_format(const std::string& name) {
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  return OutputFormat::table;
}

StudyOptions study_options(const CommonOptions& common) {
  return study_options_for(common.build, common.beta);
}

bool plot_refusal_reported(const std::string& plot_path, const std::vector<std::string>& inputs) {
  if (plot_path.empty()) return false;
  if (auto refused = plot_path_refused(plot_path)) {
    report_message(*refused);
    return true;
  }
  // A writable path is still refused when writing it would replace an input. The first match
  // returns, so one message is printed however many inputs there are.
  for (const std::string& input : inputs) {
    if (auto overwrite = find_output_overwriting_input(plot_path, input)) {
      report_message(input_overwrite_message(*overwrite, "the plot"));
      return true;
    }
  }
  return false;
}

namespace {

// Whether a file can be made in the folder: a file without a name leaves
// nothing behind, even if the run is killed right here; where the file
// system has none, the folder's permissions.
bool folder_takes_files(const std::string& folder) {
  const int probe = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // EOPNOTSUPP comes from a file system without unnamed files, EISDIR from a kernel that does not
  // know O_TMPFILE. Only these two fall back on access; another failure, such as a read-only file
  // system, means not writable. errno is read only after a failed open, before another call can
  // change it.
  const bool writable = probe >= 0 || ((errno == EOPNOTSUPP || errno == EISDIR) &&
                                       ::access(folder.c_str(), W_OK | X_OK) == 0);
  if (probe >= 0) ::close(probe);
  return writable;
}

}  // namespace

bool results_dir_refusal_reported(const std::string& dir, const std::string& what) {
  if (dir.empty()) return false;
  struct stat info {};
  // A path that exists is settled inside this block; the checks of the parent folder are for a
  // path that stat cannot find.
  if (::stat(dir.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) {
      report_message("cannot write to the " + what + " " + dir + ": it is not a folder");
      return true;
    }
    if (folder_takes_files(dir)) return false;
    report_message("cannot write to the " + what + " " + dir);
    return true;
  }
  // A missing folder is made as mkdir makes it, once the command is sure to
  // run: its own folder must be there, as a plot's must.
  std::string parent = std::filesystem::path(dir).parent_path().string();
  // A bare name such as "out" has an empty parent path, which means the current folder; stat would
  // fail on the empty text.
  if (parent.empty()) parent = ".";
  if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    report_message("cannot make the " + what + " " + dir + ": the folder " + parent +
                   " does not exist");
    return true;
  }
  // Adding an entry to a folder takes search permission as well as write permission.
  if (::access(parent.c_str(), W_OK | X_OK) != 0) {
    report_message("cannot make the " + what + " " + dir + ": the folder " + parent +
                   " may not be written");
    return true;
  }
  return false;
}

bool make_results_dir(const std::string& dir, const std::string& what) {
  if (dir.empty()) return true;
  errno = 0;
  // EEXIST counts as success, so a folder made since the check does no harm. What exists is not
  // looked at here: results_dir_refusal_reported must have refused a non-folder before. The
  // process's umask narrows the mode 0777.
  if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) return true;
  report_message("cannot make the " + what + " " + dir + " (" + std::strerror(errno) + ")");
  return false;
}

}  // namespace taven::study
