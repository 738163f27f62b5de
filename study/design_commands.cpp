/*
 * Sets up the target and sensitivity subcommands, runs whichever was parsed, and provides a
 * two-field grid sweep along with option helpers. The constructor binds options to the argument
 * members, and run_design_command, called after parsing, picks run_target or run_sensitivity. Each
 * run parses its question, reads the line, computes rows through study_line, writes the report to
 * standard output and only then lists failures on standard error. The exit status is 0 only when
 * the answer is complete and a requested plot was written.
 */
#include "study/design_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/run_time_error.h"
#include "study/grid_sweep.h"
#include "study/heat_map_plot.h"
#include "study/plot_file.h"
#include "study/sensitivity.h"
#include "study/study_row.h"
#include "study/target.h"
#include "study/tornado_plot.h"

namespace taven::study {

namespace {

constexpr int EXIT_ANSWERED = 0;
// Covers an unreadable line data file, a failed calculation and a plot that could not be written,
// as well as a target that is never crossed.
constexpr int EXIT_NOT_ANSWERED = 1;
constexpr int EXIT_USAGE = 2;

// The text in what opens the help line, so each command can say which rates the units apply to;
// values other than km and mi are rejected while parsing.
void add_units(CLI::App& command, std::string& units, const std::string& what) {
  command.add_option("--units", units, what + ": per 100 km-years (km) or per 100 mi-years (mi)")
      ->check(CLI::IsMember({"km", "mi"}));
}

// The line data file of a question; why not on standard error.
std::optional<LineData> read_question_line(const std::string& file) {
  std::string error;
  std::optional<LineData> line = read_study_line(file, error);
  if (!line) std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(error).c_str());
  return line;
}

// Each distinct failure once, with the number of values that gave it: a
// question computes one line many times, mostly failing alike.
void report_distinct_failures(const std::vector<StudyRow>& rows) {
  // A vector searched in order rather than a map, so that failures are printed in the order they
  // first occurred.
  std::vector<std::pair<std::string, int>> distinct;
  for (const auto& row : rows) {
    if (row.ok) continue;
    auto same = std::find_if(distinct.begin(), distinct.end(),
                             [&](const auto& d) { return d.first == row.error; });
    if (same == distinct.end()) {
      distinct.emplace_back(row.error, 1);
    } else {
      ++same->second;
    }
  }
  // Errors A, B, A from three failed rows print as "A (at 2 values)" and then a plain "B".
  for (const auto& [error, times] : distinct) {
    if (times == 1) {
      std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(error).c_str());
    } else {
      std::fprintf(stderr, "taven-study: %s (at %d values)\n", terminal_safe_text(error).c_str(),
                   times);
    }
  }
}

const char* FIELDS_HEADING = "\nFields (--vary FIELD=...):\n";

}  // namespace

// Gives "file: line name", or the file alone when the line has no name, and ends the line itself.
// Both parts go through terminal_safe_text because they come from the user's input.
std::string question_heading(const std::string& file, const LineData& line) {
  return terminal_safe_text(file) +
         (line.line_name.empty() ? "" : ": " + terminal_safe_text(line.line_name)) + "\n";
}

// A beta left out stays unset, which differs from any number the user could give; build keeps the
// caller's initial value.
void add_build_and_beta(CLI::App& command, std::string& build, std::optional<double>& beta) {
  command.add_option("--beta", beta,
                     "use this BETA (striking distance to ground over that to a wire) instead "
                     "of accepting the guess");
  command.add_option("--build", build, "the build whose formulas to use: 1.7 or 1.6")
      ->check(CLI::IsMember({"1.7", "1.6"}));
}

// One set of options serves both kinds of plot. at_most has no default, and while it is unset no
// target is drawn.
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

// Texts that do not parse fall back to the total rate per 100 km-years instead of failing, so
// callers have no error to handle.
RateChoice plot_rate_choice(const PlotRateOptions& options) {
  return {parse_rate_kind(options.rate).value_or(RateKind::total),
          parse_rate_units(options.units).value_or(RateUnits::km)};
}

// The parser keeps references to the members of target_args_ and sensitivity_args_ and writes to
// them later, so this object must stay at the same address until parsing is done. The subcommand
// pointers kept here tell run_design_command which command was given.
DesignCommands::DesignCommands(CLI::App& app) {
  target_ = app.add_subcommand(
      "target", "find where in an interval of one field a printed rate crosses a target value");
  target_->add_option("FILE", target_args_.file, "line data file")->required();
  target_->add_option("--vary", target_args_.vary, "the field and its interval: FIELD=LOW:HIGH")
      ->required()
      ->type_name("FIELD=LOW:HIGH");
  target_
      ->add_option("--rate", target_args_.rate,
                   "the printed rate to compare: total, backflash or shielding")
      ->check(CLI::IsMember({"total", "backflash", "shielding"}));
  target_->add_option("--at-most", target_args_.at_most, "the target: the rate at most R")
      ->required()
      ->type_name("R");
  add_units(*target_, target_args_.units, "the rate compared");
  target_->add_option("--samples", target_args_.samples,
                      "values computed across the interval before the crossings are narrowed "
                      "down (default 64)");
  target_->add_option("--tolerance", target_args_.tolerance,
                      "how close the value that meets and the one that does not end up "
                      "(default a thousandth of the interval)");
  add_build_and_beta(*target_, target_args_.build, target_args_.beta);
  target_->footer(
      std::string(
          "\nThe rates compared are the figures the final results print. Exit status: 0 when "
          "a crossing was found,\n1 when no value or every value meets the target (or a "
          "calculation failed), 2 for a usage error.\n") +
      FIELDS_HEADING + sweep_fields_help());

  sensitivity_ = app.add_subcommand(
      "sensitivity",
      "rank the fields of a line by their effect on the total, each moved down and up by a "
      "share");
  sensitivity_->add_option("FILE", sensitivity_args_.file, "line data file")->required();
  sensitivity_
      ->add_option("--by", sensitivity_args_.by, "the share of the move, in percent (default 10%)")
      ->type_name("PERCENT%");
  add_units(*sensitivity_, sensitivity_args_.units, "the rates shown");
  sensitivity_
      ->add_option("--plot", sensitivity_args_.plot_path, "draw a tornado chart into an SVG file")
      ->type_name("FILE.svg");
  sensitivity_->add_option("--format", sensitivity_args_.format, "output format: table or csv")
      ->check(CLI::IsMember({"table", "csv"}));
  add_build_and_beta(*sensitivity_, sensitivity_args_.build, sensitivity_args_.beta);
  sensitivity_->footer(
      std::string("\nEach field's values are multiplied by 1 - share and 1 + share (every phase's "
                  "insulation,\nevery shield wire's height or distance, each keeping its side). "
                  "The effect on the total is\nthe larger change of the printed total from the "
                  "line's own, at either end. Exit status:\n0 when every move was computed, 1 "
                  "when one failed, 2 for a usage error.\n") +
      FIELDS_HEADING + sweep_fields_help());
}

// Must be called after the app has parsed its arguments. An empty result means that neither
// command was given, which leaves the caller free to try others.
std::optional<int> DesignCommands::run_design_command() const {
  if (target_->parsed()) return run_target();
  if (sensitivity_->parsed()) return run_sensitivity();
  return std::nullopt;
}

// Checks run from cheap to costly: the option texts, the question as a whole, then the file and
// whether its line has the field. Nothing is computed until all have passed.
int DesignCommands::run_target() const {
  const TargetArguments& args = target_args_;
  TargetQuestion question;
  std::string error;
  if (!parse_target_interval(args.vary, question, error)) {
    std::fprintf(stderr, "taven-study: %s\n", error.c_str());
    return EXIT_USAGE;
  }
  question.rate = {parse_rate_kind(args.rate).value_or(RateKind::total),
                   parse_rate_units(args.units).value_or(RateUnits::km)};
  question.at_most = args.at_most;
  question.samples = args.samples;
  // The default tolerance is derived from the question, so the interval has to be parsed before
  // this point.
  question.tolerance = args.tolerance.value_or(default_tolerance(question));
  if (auto refused = question_refused(question)) {
    std::fprintf(stderr, "taven-study: %s\n", refused->c_str());
    return EXIT_USAGE;
  }
  const std::optional<LineData> line = read_question_line(args.file);
  if (!line) return EXIT_NOT_ANSWERED;
  if (auto refused = field_refused(*line, question.field)) {
    std::fprintf(stderr, "taven-study: %s: %s\n", terminal_safe_text(args.file).c_str(),
                 refused->c_str());
    return EXIT_USAGE;
  }
  const StudyOptions options = study_options_for(args.build, args.beta);
  // answer_target chooses the values and calls this for each one. Every row starts from the
  // unchanged line, and no results file is asked for.
  const TargetAnswer answer = answer_target(question, [&](double value) {
    return study_line(args.file, apply_sweep_value(*line, question.field, value), options,
                      std::nullopt);
  });
  const std::string unit = field_unit(sweep_field_info(question.field), *line);
  std::string report = question_heading(args.file, *line);
  report += format_target_answer(question, answer, unit);
  write_whole(stdout, report);
  report_distinct_failures(answer.failures);
  // A crossing alone is not enough: one failed value gives EXIT_NOT_ANSWERED even if the crossing
  // was printed.
  return target_found(answer) && answer.failures.empty() ? EXIT_ANSWERED : EXIT_NOT_ANSWERED;
}

// Computes the line as it stands and with each field moved down and up by the share, prints the
// table or CSV, then draws the chart if one was asked for.
int DesignCommands::run_sensitivity() const {
  const SensitivityArguments& args = sensitivity_args_;
  std::string error;
  // Parsed before the file is read, so a malformed share is a usage error even when the file could
  // not be read either.
  const std::optional<double> share = parse_share(args.by, error);
  if (!share) {
    std::fprintf(stderr, "taven-study: %s\n", error.c_str());
    return EXIT_USAGE;
  }
  const std::optional<LineData> line = read_question_line(args.file);
  if (!line) return EXIT_NOT_ANSWERED;
  const StudyOptions options = study_options_for(args.build, args.beta);
  const RateUnits units = parse_rate_units(args.units).value_or(RateUnits::km);
  // The table builds the moved lines itself and needs only a way to compute one; the callback
  // keeps file, build and beta the same for all of them, so that the rows differ by the move
  // alone.
  const SensitivityTable table = sensitivity_table(
      *line, *share, units,
      [&](const LineData& moved) { return study_line(args.file, moved, options, std::nullopt); });
  std::string out;
  if (args.format == "csv") {
    out = format_sensitivity_csv(table, *line);
  } else {
    out = question_heading(args.file, *line) + format_sensitivity_table(table, *line);
  }
  write_whole(stdout, out);
  // The base row and both ends of every entry are gathered into one list, so that an error shared
  // by many moves is printed once with its count.
  std::vector<StudyRow> computed = {table.base};
  for (const auto& e : table.entries) {
    computed.push_back(e.down);
    computed.push_back(e.up);
  }
  report_distinct_failures(computed);
  bool plotted = true;
  // The bars are drawn against the base rate, so without one there is no chart. plotted then stays
  // true, and the failure has to show through sensitivity_complete.
  if (!args.plot_path.empty() && table.base.ok) {
    TornadoData chart;
    chart.title = "Sensitivity of the total flashover rate of " +
                  (line->line_name.empty() ? args.file : line->line_name);
    chart.x_label = "Total flashover rate, flashovers " + rate_unit_text(units);
    chart.down_name = "-" + share_text(*share);
    chart.up_name = "+" + share_text(*share);
    const RateChoice total{RateKind::total, units};
    chart.base = printed_figure(table.base, total);
    chart.base_text = printed_rate(chosen_rate(table.base, total));
    for (const auto& e : table.entries) {
      const SweepFieldInfo& info = sweep_field_info(e.field);
      const std::string unit = field_unit(info, *line);
      TornadoBar bar;
      // The unit follows the values unless they are written as factors: 9 and 11 in m give "(9 /
      // 11 m)", while x0.9 and x1.1 give "(x0.9 / x1.1)". Only the down value is looked at, and it
      // must not be empty when the field has a unit.
      bar.label = std::string(info.name) + " (" + e.down_value + " / " + e.up_value +
                  (unit.empty() || e.down_value.front() == 'x' ? "" : " " + unit) + ")";
      // NaN marks an end that failed, and its text is left empty, so the other end of the same bar
      // can still be shown.
      const double failed = std::nan("");
      bar.down = e.down.ok ? printed_figure(e.down, total) : failed;
      bar.up = e.up.ok ? printed_figure(e.up, total) : failed;
      bar.down_text = e.down.ok ? printed_rate(chosen_rate(e.down, total)) : "";
      bar.up_text = e.up.ok ? printed_rate(chosen_rate(e.up, total)) : "";
      chart.bars.push_back(bar);
    }
    plotted = write_svg_file(args.plot_path, render_tornado(chart));
  }
  return sensitivity_complete(table) && plotted ? EXIT_ANSWERED : EXIT_NOT_ANSWERED;
}

// Computes the whole grid first, since the table and the heat map are both made from the same
// complete set of rows. Results go out in the order table, heat map, failures; an empty plot_path
// skips the map.
int grid_sweep_output(const std::string& file, const LineData& line, const SweepRange& first,
                      const SweepRange& second, const StudyOptions& options,
                      const std::string& results_dir, OutputFormat format,
                      const std::string& plot_path, const PlotRateOptions& plot_rate,
                      unsigned jobs) {
  const std::vector<StudyRow> rows =
      grid_sweep_rows(file, line, first, second, options, results_dir, jobs);
  const std::vector<std::string> names = {std::string(sweep_field_info(first.field).name),
                                          std::string(sweep_field_info(second.field).name)};
  write_whole(stdout, format_rows(rows, format, names));
  bool plotted = true;
  if (!plot_path.empty()) {
    const HeatMapData map = grid_heat_map(file, line, first, second, rows,
                                          plot_rate_choice(plot_rate), plot_rate.at_most);
    // The map is drawn even when some cells failed; the status below still reports them.
    plotted = write_svg_file(plot_path, render_heat_map(map));
  }
  // Every row is passed on for reporting before the next loop can return, so one failure does not
  // hide those after it.
  for (const auto& row : rows) report_failure(row);
  // A single failed row makes the whole grid count as not answered, whatever became of the plot.
  for (const auto& row : rows)
    if (!row.ok) return EXIT_NOT_ANSWERED;
  return plotted ? EXIT_ANSWERED : EXIT_NOT_ANSWERED;
}

}  // namespace taven::study
