#include "study/questions/grid_sweep.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "study/lines/line_file_list.h"
#include "study/lines/ordered_parallel_map.h"
#include "study/output/progress_bar.h"
#include "study/questions/target.h"

namespace taven::study {

std::optional<std::string> grid_fields_refused(SweepField first, SweepField second) {
  if (first == second)
    return "--vary names " + std::string(sweep_field_info(first).name) +
           " twice; a grid needs two different fields";
  return std::nullopt;
}

std::optional<std::string> grid_refused(const SweepRange& first, const SweepRange& second) {
  if (auto refused = grid_fields_refused(first.field, second.field)) return refused;
  const double combinations = static_cast<double>(sweep_values(first).size()) *
                              static_cast<double>(sweep_values(second).size());
  if (combinations > 1e7) return std::string("the two --vary give more than ten million rows");
  return std::nullopt;
}

LineData apply_grid_values(const LineData& line, const SweepRange& first, double first_value,
                           const SweepRange& second, double second_value) {
  return apply_sweep_value(apply_sweep_value(line, first.field, first_value), second.field,
                           second_value);
}

std::vector<StudyRow> grid_sweep_rows(const std::string& file, const LineData& line,
                                      const SweepRange& first, const SweepRange& second,
                                      const StudyOptions& options, const std::string& results_dir,
                                      unsigned jobs) {
  const std::vector<double> outer = sweep_values(first);
  const std::vector<double> inner = sweep_values(second);
  const std::string outer_name(sweep_field_info(first.field).name);
  const std::string inner_name(sweep_field_info(second.field).name);
  std::vector<StudyRow> rows;
  rows.reserve(outer.size() * inner.size());
  const size_t count = outer.size() * inner.size();
  ProgressBar progress(count, stderr_is_terminal());
  ordered_parallel_map_indices(
      jobs, count,
      [&](size_t n) {
        const size_t i = n / inner.size();
        const size_t j = n % inner.size();
        std::optional<std::filesystem::path> results;
        if (!results_dir.empty())
          results = std::filesystem::path(results_dir) /
                    results_name(file, "-" + outer_name + "-" + std::to_string(i + 1) + "-" +
                                           inner_name + "-" + std::to_string(j + 1));
        StudyRow row = study_line(file, apply_grid_values(line, first, outer[i], second, inner[j]),
                                  options, results);
        row.varied_value = outer[i];
        row.second_varied_value = inner[j];
        name_values_in_error(row, varied_values_text(row, {outer_name, inner_name}));
        return row;
      },
      [&](StudyRow& row) {
        rows.push_back(std::move(row));
        progress.advance();
      });
  progress.finish();
  return rows;
}

std::string field_axis_label(SweepField field, const LineData& line) {
  const SweepFieldInfo& info = sweep_field_info(field);
  const std::string unit = field_unit(info, line);
  return std::string(info.label) + (unit.empty() ? "" : " (" + unit + ")");
}

HeatMapData grid_heat_map(const std::string& file, const LineData& line, const SweepRange& first,
                          const SweepRange& second, const std::vector<StudyRow>& rows,
                          RateChoice rate, std::optional<double> at_most) {
  HeatMapData map;
  const bool unshielded = line.shield_wire_count == 0;
  std::string name = rate_name(rate.kind, unshielded);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  map.title = name + " of " + (line.line_name.empty() ? file : line.line_name);
  map.x_label = field_axis_label(first.field, line);
  map.y_label = field_axis_label(second.field, line);
  map.value_label = "Flashovers " + rate_unit_text(rate.units);
  map.x = sweep_values(first);
  map.y = sweep_values(second);
  map.cells.assign(map.x.size(),
                   std::vector<double>(map.y.size(), std::numeric_limits<double>::quiet_NaN()));
  map.cell_texts.assign(map.x.size(), std::vector<std::string>(map.y.size()));
  map.cell_warnings.assign(map.x.size(), std::vector<unsigned>(map.y.size(), 0));
  for (size_t n = 0; n < rows.size() && !map.y.empty(); ++n) {
    const size_t ix = n / map.y.size();
    const size_t iy = n % map.y.size();
    if (ix >= map.x.size()) continue;
    map.cell_warnings[ix][iy] = rows[n].warnings;
    if (!rows[n].ok) continue;
    map.cells[ix][iy] = printed_figure(rows[n], rate);
    map.cell_texts[ix][iy] = printed_rate(chosen_rate(rows[n], rate));
  }
  map.at_most = at_most;
  if (at_most)
    map.target_label =
        "Edge of the cells that meet the target: " + rate_name(rate.kind, unshielded) +
        " at most " + value_text(*at_most) + " " + rate_unit_text(rate.units);
  return map;
}

}  // namespace taven::study
