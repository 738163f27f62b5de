// taven-study: the calculation without the dialogue, for many lines and for
// parameter sweeps.
#include "study/study_main.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/steps.h"
#include "program/error_trap.h"
#include "study/design_commands.h"
#include "study/grid_sweep.h"
#include "study/line_file_list.h"
#include "study/line_study.h"
#include "study/ordered_parallel_map.h"
#include "study/plot_file.h"
#include "study/progress_bar.h"
#include "study/row_writer.h"
#include "study/svg_plot.h"
#include "study/sweep.h"
#include "study/target.h"

namespace taven::study {

namespace {

// The help text in EXAMPLES promises these three values to scripts, so a change here needs a
// change there.
constexpr int EXIT_ALL_OK = 0;
// Also returned when the rows are fine but the table or the plot could not be written.
constexpr int EXIT_SOME_FAILED = 1;
// The run and sweep commands return this before any line is calculated, so a usage error leaves no
// partial rows on standard output.
constexpr int EXIT_USAGE = 2;

const char* DESCRIPTION =
    "taven-study computes the lightning performance of transmission lines from their\n"
    "line data files, without the dialogue: the backflashover rate, the shielding\n"
    "failure rate (or the tripout rate of a line without shield wires) and the total,\n"
    "per 100 km-years and per 100 mi-years, exactly as the final results of taven\n"
    "print them.";

const char* EXAMPLES =
    "\nExamples:\n"
    "  taven-study run LINE1.DAT LINE2.DAT\n"
    "  taven-study run --format csv lines/*.dat > rates.csv\n"
    "  taven-study run --build 1.6 --beta 0.8 --results out LINE1.DAT\n"
    "  taven-study run --jobs 4 --format csv lines > rates.csv\n"
    "  find . -name '*.DAT' | taven-study run --files-from - --format csv\n"
    "  taven-study sweep LINE1.DAT --vary footing_scale=0.5:2:0.25 --plot footing.svg\n"
    "  taven-study sweep LINE1.DAT --vary insulation_length=2.5:4:0.25 --format json\n"
    "  taven-study sweep LINE1.DAT --vary footing_scale=0.5:2:0.25 --vary tower_height=30:50:5 \\\n"
    "      --plot grid.svg --at-most 2\n"
    "  taven-study target LINE1.DAT --vary footing_scale=0.5:2 --rate total --at-most 2\n"
    "  taven-study sensitivity LINE1.DAT --by 10% --plot tornado.svg\n"
    "\nExit status: 0 when every line was computed, 1 when some failed, 2 for a usage error;\n"
    "for target, 0 when a crossing was found and 1 when none was (see taven-study target "
    "--help).\n";

// The initial values are the defaults, since the parser leaves a member alone when its option is
// not given. The run and sweep subcommands each have their own instance.
struct CommonOptions {
  std::string build = "1.7";
  std::optional<double> beta;
  std::string results_dir;
  std::string format = "table";
  unsigned jobs = machine_cores();
};

// The parser keeps references to the members of options and writes to them during parsing, so the
// object must outlive the parse.
void add_common_options(CLI::App& command, CommonOptions& options) {
  add_build_and_beta(command, options.build, options.beta);
  command
      .add_option("--results", options.results_dir,
                  "write each line's results file, as the interactive run writes it, into DIR")
      ->type_name("DIR");
  command.add_option("--format", options.format, "output format: table, csv or json")
      ->check(CLI::IsMember({"table", "csv", "json"}));
  // A count outside 1 to MAX_JOBS, such as 0, is refused while parsing and ends as a usage error.
  command
      .add_option("--jobs", options.jobs,
                  "compute on N threads (default: the machine's cores); the output is the same "
                  "for every N")
      ->type_name("N")
      ->check(CLI::Range(1u, MAX_JOBS));
}

// Any other name falls to the table; the check on --format lets only the three known names
// through.
OutputFormat output_format(const std::string& name) {
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  return OutputFormat::table;
}

StudyOptions study_options(const CommonOptions& common) {
  return study_options_for(common.build, common.beta);
}

// A results directory that cannot be written is refused before any work.
bool check_results_dir(const std::string& dir) {
  // No --results was given, so there is nothing to check.
  if (dir.empty()) return true;
  std::error_code ec;
  // The error code is not examined: a folder that exists already is no error, and one that could
  // not be made shows up when the probe below fails.
  std::filesystem::create_directories(dir, ec);
  // A file without a name leaves nothing behind, even if the run is killed
  // right here; where the file system has none, the folder's permissions.
  const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // EOPNOTSUPP comes from a file system without unnamed files, EISDIR from a kernel that does not
  // know the flag. Only then do the permissions decide; creating an entry in a folder takes both
  // write and search permission. Any other error, such as a missing folder or a read-only file
  // system, means not writable.
  const bool writable = probe >= 0 || ((errno == EOPNOTSUPP || errno == EISDIR) &&
                                       ::access(dir.c_str(), W_OK | X_OK) == 0);
  if (probe >= 0) ::close(probe);
  if (!writable)
    std::fprintf(stderr, "taven-study: cannot write to the results directory %s\n",
                 terminal_safe_text(dir).c_str());
  return writable;
}

// Sets only the file and the error, leaving the rest, ok included, at the defaults of StudyRow.
StudyRow failed_row(const std::string& file, const std::string& error) {
  StudyRow row;
  row.file = file;
  row.error = error;
  return row;
}

// Reads a line data file; a row describing the failure when it cannot be.
std::optional<LineData> read_line(const std::string& file, StudyRow& failure) {
  std::string error;
  std::optional<LineData> line = read_study_line(file, error);
  // The failure row is written only when reading failed; after a success it is as the caller left
  // it.
  if (!line) failure = failed_row(file, error);
  return line;
}

// A computed row and its printed form, made on a worker thread.
struct ComputedRow {
  // Formatting happens on the worker along with the calculation, which leaves only writing to the
  // ordered delivery. The row itself travels along because the sink needs ok and the error, and a
  // sweep needs the rates for its plot.
  StudyRow row;
  FormattedRow formatted;
};

// Writes the rows in order as they are done: the row, its failure on
// standard error, the progress. Returns the exit status.
class RowSink {
 public:
  RowSink(OutputFormat format, const std::vector<std::string>& varied, size_t total)
      : writer_(stdout, format, varied), progress_(total, stderr_is_terminal()) {}

  // Takes no lock, so calls must not overlap. The status only ever moves from all-ok to
  // some-failed: one failed row among a hundred is enough, and later good rows do not reset it.
  void deliver(const ComputedRow& computed) {
    writer_.add(computed.formatted);
    report_failure(computed.row);
    if (!computed.row.ok) status_ = EXIT_SOME_FAILED;
    progress_.advance();
  }

  // To be called once, after the last row. The progress display is ended before the writer
  // completes its output and before any message is printed. A writer that fails turns the status
  // to 1 even when each row was computed.
  int finish() {
    progress_.finish();
    if (!writer_.finish()) {
      std::fprintf(stderr, "taven-study: the table could not be kept in a temporary file\n");
      status_ = EXIT_SOME_FAILED;
    }
    return status_;
  }

 private:
  RowWriter writer_;
  ProgressBar progress_;
  int status_ = EXIT_ALL_OK;
};

// The files of a run: the FILE arguments (folders by their line data
// files), then the paths of the --files-from list.
std::optional<LineFileList> gather_files(const std::vector<std::string>& paths,
                                         const std::string& files_from) {
  // Filled from the arguments first and then from the list, which fixes the order of the output
  // rows. The first error ends the gathering with nullopt, which the caller turns into a usage
  // error.
  LineFileList files;
  for (const auto& path : paths) {
    if (auto error = files.add_path(path)) {
      std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(*error).c_str());
      return std::nullopt;
    }
  }
  if (!files_from.empty()) {
    std::optional<std::string> error;
    // A dash reads the paths from standard input, so a list file really named "-" has to be given
    // as "./-".
    if (files_from == "-") {
      error = files.add_paths_from(std::cin);
    } else {
      std::ifstream list(files_from);
      if (!list) {
        std::fprintf(stderr, "taven-study: cannot read the list %s\n",
                     terminal_safe_text(files_from).c_str());
        return std::nullopt;
      }
      error = files.add_paths_from(list);
    }
    if (error) {
      std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(*error).c_str());
      return std::nullopt;
    }
  }
  // Refuses only a command line that names no source at all. When a path or a list was given but
  // added no file, the empty list is returned and the run goes on with zero rows.
  if (files.size() == 0 && paths.empty() && files_from.empty()) {
    std::fprintf(stderr, "taven-study: no line data files given (FILE or --files-from LIST)\n");
    return std::nullopt;
  }
  return files;
}

// Settles everything that can be refused before the first calculation: the file list, the results
// folder, then clashing results names. After that a bad line costs only its own row, and the exit
// status tells of it.
int run_command(const std::vector<std::string>& paths, const std::string& files_from,
                const CommonOptions& common) {
  const std::optional<LineFileList> files = gather_files(paths, files_from);
  if (!files) return EXIT_USAGE;
  if (!check_results_dir(common.results_dir)) return EXIT_USAGE;
  if (!common.results_dir.empty()) {
    // Two inputs with the same results name would overwrite each other, and with several threads
    // it would be a matter of chance which one stayed. Without --results nothing is written, so
    // the check is skipped.
    if (const auto clash = find_results_name_clash(*files)) {
      std::fprintf(stderr, "taven-study: %s and %s would both write %s\n",
                   terminal_safe_text((*files)[clash->earlier]).c_str(),
                   terminal_safe_text((*files)[clash->later]).c_str(),
                   terminal_safe_text(clash->results_name).c_str());
      return EXIT_USAGE;
    }
  }
  const StudyOptions options = study_options(common);
  const OutputFormat format = output_format(common.format);
  RowSink sink(format, {}, files->size());
  // The first function runs on the worker threads and the second takes the finished rows in order.
  // The workers share the files, options and format by reference but only read them; what they
  // change is local to the call. The sink is touched by the second function alone.
  ordered_parallel_map_indices(
      common.jobs, files->size(),
      [&](size_t n) {
        const std::string file((*files)[n]);
        ComputedRow computed;
        // When reading fails, the row already describes the failure and the calculation is
        // skipped. The row is still formatted and delivered, so the output has one row per file.
        const std::optional<LineData> line = read_line(file, computed.row);
        if (line) {
          std::optional<std::filesystem::path> results;
          if (!common.results_dir.empty())
            results = std::filesystem::path(common.results_dir) / results_name(file, "");
          computed.row = study_line(file, *line, options, results);
        }
        computed.formatted = format_row(computed.row, format, {});
        return computed;
      },
      [&](const ComputedRow& computed) { sink.deliver(computed); });
  return sink.finish();
}

// What the plot needs of a sweep row: the rates in the plotted units.
struct PlotPoint {
  double value;
  bool ok;
  bool unshielded;
  Single backflash;
  Single shielding;
  Single total;
};

// Both the shown figure and its units are chosen here, once per row, so write_plot must label the
// axis from the same plot options.
PlotPoint plot_point(const StudyRow& row, RateUnits units) {
  const bool km = units == RateUnits::km;
  // The fallback of 0 is not reached from sweep_command, which sets the varied value on each row,
  // failed ones included.
  return {row.varied_value.value_or(0),
          row.ok,
          row.unshielded,
          km ? row.backflash_km : row.backflash_mi,
          km ? row.shielding_km : row.shielding_mi,
          km ? row.total_km : row.total_mi};
}

// Draws three curves over the varied value. The points must come in the order of the sweep, as
// they are passed on without sorting.
bool write_plot(const std::string& path, const std::vector<PlotPoint>& rows,
                const SweepRange& range, const LineData& line, const std::string& file,
                const PlotRateOptions& plot_rate) {
  const SweepFieldInfo& info = sweep_field_info(range.field);
  PlotData plot;
  plot.title = "Flashover rates of " + (line.line_name.empty() ? file : line.line_name);
  std::string unit(info.unit);
  // The field table says "length" where the unit depends on the line's unit system: feet for
  // English units, otherwise metres. Other units are shown as they stand, and an empty one drops
  // the brackets from the label.
  if (unit == "length") unit = line.unit_system == ENGLISH_UNITS ? "ft" : "m";
  plot.x_label = std::string(info.label) + (unit.empty() ? "" : " (" + unit + ")");
  const RateUnits units = plot_rate_choice(plot_rate).units;
  plot.y_label = "Flashovers " + rate_unit_text(units);
  PlotSeries backflash{"Backflashover", "#c0392b", {}};
  PlotSeries shielding{"Shielding failure", "#2471a3", {}};
  PlotSeries total{"Total", "#1e8449", {}};
  // The first row decides the name of the shielding curve for the whole plot.
  const bool unshielded = !rows.empty() && rows.front().unshielded;
  if (unshielded) shielding.name = "Tripout (no shield wires)";
  for (const auto& row : rows) {
    plot.x.push_back(row.value);
    // A failed point still adds an entry, which keeps each series as long as plot.x. It is NaN
    // because 0 would read as a computed rate of zero.
    const double gap = std::numeric_limits<double>::quiet_NaN();
    backflash.values.push_back(row.ok ? row.backflash : gap);
    shielding.values.push_back(row.ok ? row.shielding : gap);
    total.values.push_back(row.ok ? row.total : gap);
  }
  plot.series = {backflash, shielding, total};
  // Stays empty without --at-most; the label is then left unset as well.
  plot.target = plot_rate.at_most;
  if (plot_rate.at_most) plot.target_label = "Target: at most " + value_text(*plot_rate.at_most);
  return write_svg_file(path, render_svg_plot(plot));
}

// Checks run from the cheapest to the dearest: the ranges by themselves, the results folder, the
// line file, and then whether that line can take the fields. One range is computed here; two are
// handed to the grid sweep.
int sweep_command(const std::string& file, const std::vector<std::string>& varies,
                  const std::string& plot_path, const PlotRateOptions& plot_rate,
                  const CommonOptions& common) {
  std::string error;
  std::vector<SweepRange> ranges;
  for (const auto& vary : varies) {
    const std::optional<SweepRange> parsed = parse_sweep(vary, error);
    if (!parsed) {
      std::fprintf(stderr, "taven-study: %s\n", error.c_str());
      return EXIT_USAGE;
    }
    ranges.push_back(*parsed);
  }
  // The parser already insists on one --vary, so this mainly catches a third.
  if (ranges.size() != 1 && ranges.size() != 2) {
    std::fprintf(stderr, "taven-study: sweep takes --vary once, or twice for a grid\n");
    return EXIT_USAGE;
  }
  if (ranges.size() == 2) {
    if (auto refused = grid_refused(ranges[0], ranges[1])) {
      std::fprintf(stderr, "taven-study: %s\n", refused->c_str());
      return EXIT_USAGE;
    }
  }
  // With one range this is the whole sweep. It always holds a value, as the count was checked
  // above, so the code below dereferences it without a test.
  const std::optional<SweepRange> range = ranges.front();
  if (!check_results_dir(common.results_dir)) return EXIT_USAGE;
  StudyRow failure;
  const std::optional<LineData> line = read_line(file, failure);
  if (!line) {
    // An unreadable line file counts as a failed calculation, status 1, not as a usage error. No
    // row is written to standard output.
    report_failure(failure);
    return EXIT_SOME_FAILED;
  }
  for (const auto& r : ranges) {
    // Whether a field can be varied depends on the line's data, so this has to wait until the file
    // is read.
    if (auto refused = field_refused(*line, r.field)) {
      std::fprintf(stderr, "taven-study: %s: %s\n", file.c_str(), refused->c_str());
      return EXIT_USAGE;
    }
  }
  const StudyOptions options = study_options(common);
  // The grid sweep does its own output and plot, and its result becomes the exit status.
  if (ranges.size() == 2)
    return grid_sweep_output(file, *line, ranges[0], ranges[1], options, common.results_dir,
                             output_format(common.format), plot_path, plot_rate, common.jobs);
  const OutputFormat format = output_format(common.format);
  const size_t count = sweep_value_count(*range);
  const std::string field(sweep_field_info(range->field).name);
  const RateUnits plot_units = plot_rate_choice(plot_rate).units;
  std::vector<PlotPoint> plotted;  // only when a plot is drawn
  RowSink sink(format, {field}, count);
  ordered_parallel_map_indices(
      common.jobs, count,
      [&](size_t i) {
        // Each value is worked out from its index and not from the one before, so the workers can
        // take them in any order.
        const double value = sweep_value(*range, i);
        std::optional<std::filesystem::path> results;
        // The results name carries the position, counted from 1, and not the value: for the field
        // footing_scale, i = 2 adds "-footing_scale-3". The names therefore differ for each value
        // of the sweep.
        if (!common.results_dir.empty())
          results = std::filesystem::path(common.results_dir) /
                    results_name(file, "-" + field + "-" + std::to_string(i + 1));
        ComputedRow computed;
        computed.row =
            study_line(file, apply_sweep_value(*line, range->field, value), options, results);
        // Must stand between these two steps: study_line replaces the whole row, and format_row
        // prints the varied value.
        computed.row.varied_value = value;
        computed.formatted = format_row(computed.row, format, {field});
        return computed;
      },
      [&](const ComputedRow& computed) {
        // The points are collected here and not on the workers, so they arrive in sweep order and
        // the vector needs no lock.
        sink.deliver(computed);
        if (!plot_path.empty()) plotted.push_back(plot_point(computed.row, plot_units));
      });
  // The rows are completed before the plot is drawn, so a plot that cannot be written does not
  // cost the figures.
  const int status = sink.finish();
  const bool drawn =
      plot_path.empty() || write_plot(plot_path, plotted, *range, *line, file, plot_rate);
  // A failed plot gives status 1 even when each row was computed.
  return drawn ? status : EXIT_SOME_FAILED;
}

}  // namespace

// Declares the subcommands, parses, then runs the one that was given. The parser writes straight
// into the local variables below, so they are declared ahead of the options that refer to them and
// stay alive until the command returns.
int study_main(int argc, char** argv) {
  CLI::App app{DESCRIPTION, "taven-study"};
  app.footer(EXAMPLES);
  app.set_version_flag("--version", "taven-study 1.7 (formulas of taven 1.7 and 1.6)");
  // Exactly one subcommand must be given; the dispatch at the end relies on it.
  app.require_subcommand(1);

  CommonOptions run_options;
  std::vector<std::string> run_files;
  std::string files_from;
  CLI::App* run = app.add_subcommand("run", "compute each line data file");
  run->add_option("FILE", run_files,
                  "line data files; a folder stands for every .DAT file in it, sorted by name");
  run->add_option("--files-from", files_from,
                  "also compute the files named in LIST, one path a line ('-': standard input)")
      ->type_name("LIST");
  add_common_options(*run, run_options);

  CommonOptions sweep_options;
  std::string sweep_file;
  std::vector<std::string> varies;
  std::string plot_path;
  PlotRateOptions plot_rate;
  CLI::App* sweep = app.add_subcommand(
      "sweep", "compute one line with one field varied, or two fields over a grid");
  sweep->add_option("FILE", sweep_file, "line data file")->required();
  // An option bound to a vector would normally go on taking the words after it. With extra
  // arguments turned off each --vary takes one value, so in "sweep --vary footing_scale=0.5:2:0.25
  // LINE1.DAT" the file name is still read as FILE.
  sweep
      ->add_option("--vary", varies,
                   "the field and its values, FIELD=START:STOP:STEP; twice for a grid of two "
                   "fields (one row per combination, the first field outer)")
      ->required()
      ->allow_extra_args(false)
      ->type_name("FIELD=START:STOP:STEP");
  sweep
      ->add_option("--plot", plot_path,
                   "draw the rates against the varied value into an SVG file (a heat map for a "
                   "grid)")
      ->type_name("FILE.svg");
  add_plot_rate_options(*sweep, plot_rate);
  add_common_options(*sweep, sweep_options);
  sweep->footer("\nFields (--vary FIELD=...):\n" + sweep_fields_help());
  // Constructed before parsing because it is given the parser to add its own subcommands to; it is
  // asked below whether one of them was chosen.
  const DesignCommands design_commands(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive as exceptions. exit prints what is due and returns 0
    // for those; the library's various error codes are all reported as 2.
    const int code = app.exit(e);
    return code == 0 ? EXIT_ALL_OK : EXIT_USAGE;
  }
  if (run->parsed()) return run_command(run_files, files_from, run_options);
  if (const std::optional<int> status = design_commands.run_design_command()) return *status;
  // Neither run nor a design command was given, so the required subcommand can only be sweep.
  return sweep_command(sweep_file, varies, plot_path, plot_rate, sweep_options);
}

}  // namespace taven::study
