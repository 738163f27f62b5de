/*
 * Turns the target question of the command line into a report, an optional plot and an exit
 * status. set_up_target_command binds each option to a field of one shared TargetArguments and
 * returns a runner that holds the same object, so the fields are filled by the parse before
 * answer_target_question reads them. That function builds the question, refuses what the arguments
 * alone can rule out, and reads the line file only then. The answer is computed once, and both the
 * report and the plot are made from it.
 */
#include "study/commands/target_command.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/number_format.h"
#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/question_report.h"
#include "study/lines/input_overwrite.h"
#include "study/lines/line_study.h"
#include "study/output/checked_output.h"
#include "study/output/study_message.h"
#include "study/plots/plot_file.h"
#include "study/plots/svg_plot.h"
#include "study/questions/field_values.h"
#include "study/questions/grid_sweep.h"
#include "study/questions/question_points.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"
#include "study/questions/target.h"
#include "study/questions/target_report.h"

namespace taven::study {

namespace {

// The initial values are what holds when an option is not given; the help texts repeat some of
// them, such as 64 samples, so change both together. An empty plot_path means no plot. An unset
// tolerance is told apart from a given one, because its default depends on the interval. The 0 of
// at_most is never used as a default, since --at-most is required.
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
  std::string format = "table";
  std::string plot_path;
};

// The sampled curve of the rate compared, the target level and each
// crossing marked.
bool write_target_plot(const TargetArguments& args, const TargetQuestion& question,
                       const TargetAnswer& answer, const LineData& line) {
  PlotData plot;
  const bool unshielded = line.shield_wire_count == 0;
  std::string name = rate_name(question.rate.kind, unshielded);
  // toupper takes an int in the range of unsigned char; a negative plain char would be undefined
  // behaviour, hence the cast.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  plot.title = name + " of " + (line.line_name.empty() ? args.file : line.line_name);
  plot.x_label = field_axis_label(question.field, line);
  plot.y_label = "Flashovers " + rate_unit_text(question.rate.units);
  PlotSeries curve{name, "#1e8449", {}};
  // x, values and warned each grow by one entry per sample, so one index means the same sample in
  // all three.
  for (const TargetPoint& p : answer.samples) {
    plot.x.push_back(p.value);
    // A sample that failed keeps its place as NaN; leaving it out would shift the later values
    // against their x.
    curve.values.push_back(p.row.ok ? printed_figure(p.row, question.rate)
                                    : std::numeric_limits<double>::quiet_NaN());
    plot.warned.push_back(p.row.warnings);
  }
  plot.series = {curve};
  plot.target = question.at_most;
  plot.target_label = "Target: at most " + shortest_decimal(question.at_most);
  int number = 0;
  for (const TargetCrossing& c : answer.crossings) {
    ++number;
    // The mark sits on the side of the crossing that meets the target, so a crossing whose meeting
    // value is 12.5 reads "crossing 1: 12.5" when it is the first.
    plot.marks.push_back(
        {c.meets.value, printed_figure(c.meets.row, question.rate),
         "crossing " + std::to_string(number) + ": " + shortest_decimal(c.meets.value)});
  }
  return write_svg_file(args.plot_path, render_svg_plot(plot));
}

// Refused arguments return EXIT_USAGE; a line file that gives no data, a failed calculation, a
// missing crossing or a failed plot returns EXIT_INCOMPLETE.
int answer_target_question(const TargetArguments& args) {
  TargetQuestion question;
  std::string error;
  // This comes first because the field, low and high it puts into the question are needed by the
  // steps below.
  if (!parse_target_interval(args.vary, question, error)) {
    report_message(error);
    return EXIT_USAGE;
  }
  question.rate = rate_choice(args.rate, args.units);
  question.at_most = args.at_most;
  question.samples = args.samples;
  // The default is a thousandth of the interval, so the interval must already be parsed: 10:30
  // gives 0.02.
  question.tolerance = args.tolerance.value_or(default_tolerance(question));
  if (auto refused = question_refused(question)) {
    report_message(*refused);
    return EXIT_USAGE;
  }
  // The plot path is checked before the line is read and computed, so a refused path costs no
  // calculation.
  if (plot_refusal_reported(args.plot_path, {args.file})) return EXIT_USAGE;
  const std::optional<LineData> line = read_question_line(args.file);
  if (!line) return EXIT_INCOMPLETE;
  // Whether the interval suits the field can depend on the line, so this check has to wait until
  // the file is read.
  if (auto refused =
          interval_refused_for_line(*line, question.field, question.low, question.high)) {
    report_message(args.file + ": " + *refused);
    return EXIT_USAGE;
  }
  const StudyOptions options = study_options_for(args.build, args.beta);
  const TargetAnswer answer =
      answer_target(question, target_line_at(args.file, *line, question.field, options));
  const std::string unit = field_unit(sweep_field_info(question.field), *line);
  std::string report;
  if (args.format == "csv") {
    report = format_target_csv(question, answer);
  } else if (args.format == "json") {
    report = format_target_json(question, answer, args.file, *line);
  } else {
    report =
        one_file_heading(args.file, line->line_name) + format_target_answer(question, answer, unit);
  }
  // The report goes out before the failures are told and the plot is drawn, so a plot that cannot
  // be written does not cost the user the answer.
  write_checked(stdout, report);
  report_distinct_failures(answer.failures);
  // With no plot path the left side is true and nothing is drawn; an unwanted plot counts as done.
  const bool plotted = args.plot_path.empty() || write_target_plot(args, question, answer, *line);
  // All three conditions must hold: a crossing found while one sample failed still gives
  // EXIT_INCOMPLETE.
  return target_found(answer) && answer.failures.empty() && plotted ? EXIT_COMPLETE
                                                                    : EXIT_INCOMPLETE;
}

}  // namespace

CommandRunner set_up_target_command(CLI::App& command) {
  // CLI11 keeps references to these fields and writes them during the parse, after this function
  // has returned; the copy of the pointer in the returned runner keeps them alive.
  auto args = std::make_shared<TargetArguments>();
  command.add_option("FILE", args->file, "the line data file")->required();
  command.add_option("--vary", args->vary, "the field and its interval")
      ->required()
      ->option_text("FIELD=LOW:HIGH");
  add_rate(command, args->rate, "the printed rate to compare");
  command.add_option("--at-most", args->at_most, "the target: the rate at most R (required)")
      ->required()
      ->option_text("R")
      ->check(any_number("a rate"));
  add_units(command, args->units, "the rate compared");
  command
      .add_option("--samples", args->samples,
                  "values computed across the interval before the crossings are narrowed down "
                  "(default: 64)")
      ->option_text("N")
      ->check(whole_number_from(2, 100000, "a number of samples"));
  command
      .add_option("--tolerance", args->tolerance,
                  "how close the value that meets and the one that does not end up (default: a "
                  "thousandth of the interval)")
      ->option_text("T")
      ->check(any_number("a tolerance"));
  add_format(command, args->format);
  command
      .add_option("--plot", args->plot_path,
                  "draw the sampled rate, the target and each crossing into FILE.svg, FILE.png "
                  "or FILE.pdf (default: none)")
      ->option_text("FILE")
      ->check(named("plot file"));
  add_build_and_beta(command, args->build, args->beta);
  command.footer(
      std::string("\nThe rates compared are the figures the final results print. Exit status: 0\n"
                  "when a crossing was found, 1 when no value or every value meets the target (or\n"
                  "a calculation failed), 2 for a usage error.\n") +
      FIELDS_HEADING + sweep_fields_help());
  return [args] { return answer_target_question(*args); };
}

}  // namespace taven::study
