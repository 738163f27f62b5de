/*
 * Computes one line data file over the values of one field, or over the combinations of two, and
 * writes a row for each. sweep_line makes every check, then hands over to one_field_sweep_output
 * or grid_sweep_output. Both compute and format rows in batches through ordered_batch_map_indices,
 * deliver them to a RowSink, and draw the plot after the sink has finished. Rows are kept for the
 * plot only when a plot path was given. A plot that cannot be written turns the exit status into
 * EXIT_INCOMPLETE, although the rows are already out.
 */
#include "study/commands/sweep_command.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "parallel/ordered_parallel_map.h"
#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/question_report.h"
#include "study/commands/row_sink.h"
#include "study/lines/input_overwrite.h"
#include "study/lines/line_file_list.h"
#include "study/lines/line_study.h"
#include "study/output/study_message.h"
#include "study/plots/heat_map_plot.h"
#include "study/plots/plot_file.h"
#include "study/plots/svg_plot.h"
#include "study/questions/field_values.h"
#include "study/questions/grid_sweep.h"
#include "study/questions/question_points.h"
#include "study/questions/sweep.h"
#include "study/questions/target.h"

namespace taven::study {

namespace {

// Each --vary stays as typed here, in the order given; sweep_line parses them, and for a grid the
// first one is the outer field.
struct SweepArguments {
  std::string file;
  std::vector<std::string> varies;
  std::string plot_path;
  PlotRateOptions plot_rate;
  CommonOptions common;
};

// What the plot needs of a sweep row: the rates in the plotted units.
struct PlotPoint {
  double value;
  bool ok;
  bool unshielded;
  Single backflash;
  Single shielding;
  Single total;
  unsigned warnings;
};

// Picks the three rates in one unit, so that a plot never mixes the two. A row without a varied
// value is placed at 0, and a failed row is passed on with ok false for write_plot to turn into a
// gap.
PlotPoint plot_point(const StudyRow& row, RateUnits units) {
  const bool km = units == RateUnits::km;
  return {row.varied_value.value_or(0),
          row.ok,
          row.unshielded,
          km ? row.backflash_km : row.backflash_mi,
          km ? row.shielding_km : row.shielding_mi,
          km ? row.total_km : row.total_mi,
          row.warnings};
}

// Draws the three rates against the varied value and returns whether the file was written. The x
// values, the warnings and each series must stay equally long, since they are matched by position:
// 7 rows give 7 entries in each.
bool write_plot(const std::string& path, const std::vector<PlotPoint>& rows,
                const SweepRange& range, const LineData& line, const std::string& file,
                const PlotRateOptions& plot_rate) {
  PlotData plot;
  plot.title = "Flashover rates of " + (line.line_name.empty() ? file : line.line_name);
  plot.x_label = field_axis_label(range.field, line);
  const RateUnits units = plot_rate_choice(plot_rate).units;
  plot.y_label = "Flashovers " + rate_unit_text(units);
  PlotSeries backflash{"Backflashover", "#c0392b", {}};
  PlotSeries shielding{"Shielding failure", "#2471a3", {}};
  PlotSeries total{"Total", "#1e8449", {}};
  // One name has to serve the whole curve, so the first row decides it; without rows the default
  // name stays.
  const bool unshielded = !rows.empty() && rows.front().unshielded;
  if (unshielded) shielding.name = "Tripout (no shield wires)";
  for (const auto& row : rows) {
    plot.x.push_back(row.value);
    // A failed value still adds an entry, NaN, to each series. Leaving it out would shift the
    // later rates onto the wrong x values.
    const double gap = std::numeric_limits<double>::quiet_NaN();
    backflash.values.push_back(row.ok ? row.backflash : gap);
    shielding.values.push_back(row.ok ? row.shielding : gap);
    total.values.push_back(row.ok ? row.total : gap);
    plot.warned.push_back(row.warnings);
  }
  plot.series = {backflash, shielding, total};
  plot.target = plot_rate.at_most;
  if (plot_rate.at_most)
    plot.target_label = "Target: at most " + shortest_decimal(*plot_rate.at_most);
  return write_svg_file(path, render_svg_plot(plot));
}

// The rows of a batch of sweep values and, when a plot is drawn, the rows
// themselves for it.
struct SweepBatch {
  RowBatch rows;
  std::vector<StudyRow> plotted;
};

// A grid sweep of one line over two fields: the rows written as they are
// done and, with a plot path, the heat map, which keeps only the chosen
// rate of each cell.
int grid_sweep_output(const SweepArguments& args, const Grid& grid, const StudyOptions& options) {
  const CommonOptions& common = args.common;
  // The names and the units are parallel lists, the outer field first in both; swapping one alone
  // would label the columns with the wrong unit.
  const RowLayout layout{output_format(common.format),
                         {std::string(sweep_field_info(grid.first.field).name),
                          std::string(sweep_field_info(grid.second.field).name)},
                         true,
                         {field_unit(sweep_field_info(grid.first.field), grid.line),
                          field_unit(sweep_field_info(grid.second.field), grid.line)}};
  const size_t count = grid_row_count(grid);
  // Holds a map only when a plot path was given, so testing it below also answers whether to keep
  // rows for drawing.
  std::optional<GridHeatMap> map;
  if (!args.plot_path.empty())
    map.emplace(grid, plot_rate_choice(args.plot_rate), args.plot_rate.at_most);
  RowSink sink(layout, count, one_file_heading(grid.file, grid.line.line_name));
  // The first function fills only the batch it is handed, and the second passes finished batches
  // on. The sink and the map's cells are touched in the second alone; adding to either from the
  // first would share them between threads.
  ordered_batch_map_indices<SweepBatch>(
      common.jobs, count,
      [&](size_t n, SweepBatch& batch) {
        StudyRow row = grid_row(grid, options, common.results_dir, n);
        // The row must be formatted before the next step moves it into the plotted rows, after
        // which its contents can no longer be relied on.
        batch.rows.add(row, layout);
        if (map) batch.plotted.push_back(std::move(row));
      },
      [&](const SweepBatch& batch) {
        sink.deliver(batch.rows);
        if (map)
          for (const StudyRow& row : batch.plotted) map->add(row);
      });
  // The rows are finished before the map is drawn, so a failed drawing cannot hold them back. The
  // map is drawn even when the status reports failed rows.
  const int status = sink.finish();
  const bool drawn = !map || write_svg_file(args.plot_path, render_heat_map(map->data()));
  return drawn ? status : EXIT_INCOMPLETE;
}

// A sweep of one field: the rows as they are done and, with a plot path,
// the rates against the varied value.
int one_field_sweep_output(const SweepArguments& args, const LineData& line,
                           const SweepRange& range, const StudyOptions& options) {
  const CommonOptions& common = args.common;
  const size_t count = sweep_value_count(range);
  const std::string field(sweep_field_info(range.field).name);
  const RowLayout layout{output_format(common.format),
                         {field},
                         true,
                         {field_unit(sweep_field_info(range.field), line)}};
  const RateUnits plot_units = plot_rate_choice(args.plot_rate).units;
  const bool plotting = !args.plot_path.empty();
  std::vector<PlotPoint> plotted;  // only when a plot is drawn
  RowSink sink(layout, count, one_file_heading(args.file, line.line_name));
  // As in the grid, workers fill batches and only the delivering function touches the sink and the
  // plot's points.
  ordered_batch_map_indices<SweepBatch>(
      common.jobs, count,
      [&](size_t i, SweepBatch& batch) {
        std::optional<std::filesystem::path> results;
        // Without a results folder the path stays empty. With one, the files are numbered from 1:
        // the value at i = 0 gets number 1, the one at i = 6 number 7.
        if (!common.results_dir.empty())
          results = std::filesystem::path(common.results_dir) /
                    sweep_results_name(args.file, field, i + 1);
        StudyRow row =
            sweep_point(args.file, line, range.field, sweep_value(range, i), options, results);
        batch.rows.add(row, layout);
        if (plotting) batch.plotted.push_back(std::move(row));
      },
      [&](const SweepBatch& batch) {
        sink.deliver(batch.rows);
        // Kept for the whole sweep is one small PlotPoint a value, not the full row. The points
        // are added in the order of delivery, which becomes the order along the x axis.
        for (const StudyRow& row : batch.plotted) plotted.push_back(plot_point(row, plot_units));
      });
  const int status = sink.finish();
  const bool drawn =
      !plotting || write_plot(args.plot_path, plotted, range, line, args.file, args.plot_rate);
  return drawn ? status : EXIT_INCOMPLETE;
}

// Refuses, with the message, a results file of the sweep that would
// overwrite its line data file.
bool results_refusal_reported(const SweepArguments& args, const std::vector<SweepRange>& ranges) {
  // Without a results folder no results file is written, so there is nothing to clash with.
  if (args.common.results_dir.empty()) return false;
  const auto name_of = [](const SweepRange& r) { return sweep_field_info(r.field).name; };
  // Tells whether this sweep would write a results file of the given name. It relies on sweep_line
  // having limited the ranges to one or two: with none, or with three, the grid branch would be
  // reached wrongly.
  const auto writes = [&](std::string_view name) {
    if (ranges.size() == 1)
      return is_sweep_results_name(name, args.file, name_of(ranges[0]),
                                   sweep_value_count(ranges[0]));
    return is_grid_results_name(name, args.file, name_of(ranges[0]), sweep_value_count(ranges[0]),
                                name_of(ranges[1]), sweep_value_count(ranges[1]));
  };
  // The line data file is the only input to protect, hence the count of 1 and a lookup that
  // ignores its index.
  const std::optional<InputOverwrite> overwrite = find_results_overwriting_input(
      args.common.results_dir, writes, 1, [&](size_t) { return args.file; });
  if (overwrite) report_message(input_overwrite_message(*overwrite, "the results file"));
  return overwrite.has_value();
}

// Checks run from cheap to costly: the typed values, the paths, the line itself, then the fields
// against that line. Each EXIT_USAGE returned here comes before any row is written, as study_main
// drops the --output file on that status.
int sweep_line(const SweepArguments& args) {
  std::string error;
  std::vector<SweepRange> ranges;
  for (const auto& vary : args.varies) {
    const std::optional<SweepRange> parsed = parse_sweep(vary, error);
    if (!parsed) {
      report_message(error);
      return EXIT_USAGE;
    }
    ranges.push_back(*parsed);
  }
  // This also guards the indexing of ranges[0] and ranges[1] in the steps that follow.
  if (ranges.size() != 1 && ranges.size() != 2) {
    report_message("sweep takes --vary once, or twice for a grid");
    return EXIT_USAGE;
  }
  if (ranges.size() == 2) {
    if (auto refused = grid_refused(ranges[0], ranges[1])) {
      report_message(*refused);
      return EXIT_USAGE;
    }
  }
  if (results_dir_refusal_reported(args.common.results_dir)) return EXIT_USAGE;
  if (plot_refusal_reported(args.plot_path, {args.file})) return EXIT_USAGE;
  if (results_refusal_reported(args, ranges)) return EXIT_USAGE;
  StudyRow failure;
  const std::optional<LineData> line = read_line_for_row(args.file, failure);
  // An unreadable line is a failed computation, not a usage error, so it is reported from the row
  // that the reader filled in and ends with EXIT_INCOMPLETE.
  if (!line) {
    report_failure(failure);
    return EXIT_INCOMPLETE;
  }
  // Whether a field can be varied may depend on the line, so this check has to wait until the line
  // is read.
  if (auto refused =
          sweep_refused_for_line(*line, std::vector<SweepValues>(ranges.begin(), ranges.end()))) {
    report_message(args.file + ": " + *refused);
    return EXIT_USAGE;
  }
  // The folder is made only after the last refusal, so that a refused sweep does not leave a new
  // one behind.
  if (!make_results_dir(args.common.results_dir)) return EXIT_USAGE;
  const StudyOptions options = study_options(args.common);
  if (ranges.size() == 2)
    return grid_sweep_output(args, Grid{args.file, *line, ranges[0], ranges[1]}, options);
  return one_field_sweep_output(args, *line, ranges.front(), options);
}

}  // namespace

CommandRunner set_up_sweep_command(CLI::App& command) {
  auto args = std::make_shared<SweepArguments>();
  command.add_option("FILE", args->file, "the line data file")->required();
  // Each --vary takes exactly one value; otherwise a FILE typed after it would be taken as another
  // range. TakeAll replaces the TakeLast default set in study_main, under which the second --vary
  // of a grid would displace the first.
  command
      .add_option("--vary", args->varies,
                  "the field and its values; twice for a grid of two fields (one row per "
                  "combination, the first field outer)")
      ->required()
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("FIELD=START:STOP:STEP");
  command
      .add_option("--plot", args->plot_path,
                  "draw the rates against the varied value (a heat map for a grid) into "
                  "FILE.svg, FILE.png or FILE.pdf (default: none)")
      ->option_text("FILE")
      ->check(named("plot file"));
  add_plot_rate_options(command, args->plot_rate);
  add_common_options(command, args->common);
  command.footer(FIELDS_HEADING + sweep_fields_help());
  // The lambda shares ownership of the arguments, which the parser fills only after this function
  // has returned.
  return [args] { return sweep_line(*args); };
}

}  // namespace taven::study
