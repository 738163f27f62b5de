/*
 * Ranks the fields of one line by how far the total flashover rate moves when each is multiplied
 * down and up by the same share. The setup function binds the options to a shared argument struct
 * and returns a runner, which calls rank_fields once the command line is parsed. rank_fields
 * settles the share and the plot path, reads the line, computes one table, prints it, then reports
 * failures and draws the chart. The printed text and the chart come from that same table, so the
 * chart needs no second computation.
 */
#include "study/commands/sensitivity_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/question_report.h"
#include "study/lines/input_overwrite.h"
#include "study/lines/line_study.h"
#include "study/output/checked_output.h"
#include "study/output/rate_text.h"
#include "study/output/study_message.h"
#include "study/plots/plot_file.h"
#include "study/plots/tornado_plot.h"
#include "study/questions/grid_sweep.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sensitivity.h"
#include "study/questions/sweep.h"

namespace taven::study {

namespace {

// The initial values hold when an option is not typed. The share stays text until parse_share
// reads it, and beta stays empty unless it is given.
struct SensitivityArguments {
  std::string file;
  std::string by = "10%";
  std::string units = "km";
  std::string plot_path;
  std::string format = "table";
  std::string build = "1.7";
  std::optional<double> beta;
};

// The tornado chart of a computed table: one bar a field, the total at
// either end of its move.
TornadoData tornado_chart(const SensitivityTable& table, const LineData& line,
                          const std::string& file, double share, RateUnits units) {
  TornadoData chart;
  chart.title = "Sensitivity of the total flashover rate of " +
                (line.line_name.empty() ? file : line.line_name);
  chart.x_label = "Total flashover rate, flashovers " + rate_unit_text(units);
  chart.down_name = "-" + share_text(share);
  chart.up_name = "+" + share_text(share);
  // The chart shows the total alone, in the chosen units, so every figure and text below goes
  // through this one choice.
  const RateChoice total{RateKind::total, units};
  chart.base = printed_figure(table.base, total);
  chart.base_text = printed_rate(chosen_rate(table.base, total));
  for (const auto& e : table.entries) {
    // A field keeps its bar even when a move failed. At 10%, a value of 30 is moved to 27 and 33,
    // the two values named in the label.
    TornadoBar bar;
    bar.label = field_axis_label(e.field, line) + ": " + e.down_value + " / " + e.up_value;
    // A failed end becomes NaN with an empty text, so that it cannot pass for a computed rate of
    // zero.
    const double failed = std::nan("");
    bar.down = e.down.ok ? printed_figure(e.down, total) : failed;
    bar.up = e.up.ok ? printed_figure(e.up, total) : failed;
    bar.down_text = e.down.ok ? printed_rate(chosen_rate(e.down, total)) : "";
    bar.up_text = e.up.ok ? printed_rate(chosen_rate(e.up, total)) : "";
    // The warnings of both ends are joined bit by bit: one raised at either end marks the bar.
    bar.warnings = e.down.warnings | e.up.warnings;
    chart.bars.push_back(bar);
  }
  return chart;
}

// Each EXIT_USAGE is returned before anything is printed, which matters because study_main drops
// the --output file on that status. A line that cannot be read gives EXIT_INCOMPLETE instead.
int rank_fields(const SensitivityArguments& args) {
  std::string error;
  const std::optional<double> share = parse_share(args.by, error);
  if (!share) {
    report_message(error);
    return EXIT_USAGE;
  }
  if (plot_refusal_reported(args.plot_path, {args.file})) return EXIT_USAGE;
  const std::optional<LineData> line = read_question_line(args.file);
  if (!line) return EXIT_INCOMPLETE;
  const StudyOptions options = study_options_for(args.build, args.beta);
  const RateUnits units = rate_choice("total", args.units).units;
  const SensitivityTable table = sensitivity_table(
      *line, *share, units,
      [&](const LineData& moved) { return study_line(args.file, moved, options, std::nullopt); });
  std::string out;
  // The heading goes before the table only; in front of JSON it would make the output unparsable.
  if (args.format == "csv") {
    out = format_sensitivity_csv(table, *line);
  } else if (args.format == "json") {
    out = format_sensitivity_json(table, args.file, *line);
  } else {
    out = one_file_heading(args.file, line->line_name) + format_sensitivity_table(table, *line);
  }
  write_checked(stdout, out);
  // The unmoved line comes first, then both ends of each entry: 12 entries make 1 + 2 * 12 = 25
  // rows.
  std::vector<StudyRow> computed = {table.base};
  for (const auto& e : table.entries) {
    computed.push_back(e.down);
    computed.push_back(e.up);
  }
  report_distinct_failures(computed);
  bool plotted = true;
  // Without a computed base there is no total to draw the bars around, so the chart is skipped and
  // the status rests on sensitivity_complete alone.
  if (!args.plot_path.empty() && table.base.ok)
    plotted = write_svg_file(args.plot_path,
                             render_tornado(tornado_chart(table, *line, args.file, *share, units)));
  return sensitivity_complete(table) && plotted ? EXIT_COMPLETE : EXIT_INCOMPLETE;
}

}  // namespace

CommandRunner set_up_sensitivity_command(CLI::App& command) {
  // The parser fills this struct after the function has returned; the copy of the pointer in the
  // returned lambda keeps it alive until the run.
  auto args = std::make_shared<SensitivityArguments>();
  command.add_option("FILE", args->file, "the line data file")->required();
  command.add_option("--by", args->by, "the share of the move, in percent (default: 10%)")
      ->option_text("PERCENT%");
  add_units(command, args->units, "the rates shown");
  command
      .add_option("--plot", args->plot_path,
                  "draw a tornado chart into FILE.svg, FILE.png or FILE.pdf (default: none)")
      ->option_text("FILE")
      ->check(named("plot file"));
  add_format(command, args->format);
  add_build_and_beta(command, args->build, args->beta);
  command.footer(
      std::string("\nEach field's values are multiplied by 1 - share and 1 + share (every\n"
                  "phase's insulation, every shield wire's height or distance, each keeping its\n"
                  "side). The effect on the total is the larger change of the printed total from\n"
                  "the line's own, at either end. Exit status: 0 when every move was computed, 1\n"
                  "when one failed, 2 for a usage error.\n") +
      FIELDS_HEADING + sweep_fields_help());
  return [args] { return rank_fields(*args); };
}

}  // namespace taven::study
