/*
 * Computes a grid of two varied fields row by row and gathers one chosen rate per row for a heat
 * map. The row number alone fixes both values, so grid_row depends on no earlier row, while
 * GridHeatMap places a cell by the order of its add calls and needs the rows from 0 upwards. Grid
 * refers to its line without copying it, so the line must outlive the grid.
 */
#include "study/questions/grid_sweep.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/number_format.h"
#include "study/lines/line_file_list.h"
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
  // Multiplied as doubles, since two large counts could wrap around in size_t. 4000 by 2500 is
  // exactly ten million and accepted; 4000 by 2501 is refused.
  const double combinations = static_cast<double>(sweep_value_count(first)) *
                              static_cast<double>(sweep_value_count(second));
  if (combinations > 1e7) return std::string("the two --vary give more than ten million rows");
  return std::nullopt;
}

// The order matters when the second field acts on what the first has set: footing_scale after
// footing_value multiplies the uniform footing, as sweep_refused_for_line assumes.
LineData apply_grid_values(const LineData& line, const SweepRange& first, double first_value,
                           const SweepRange& second, double second_value) {
  return apply_sweep_value(apply_sweep_value(line, first.field, first_value), second.field,
                           second_value);
}

size_t grid_row_count(const Grid& grid) {
  return sweep_value_count(grid.first) * sweep_value_count(grid.second);
}

StudyRow grid_row(const Grid& grid, const StudyOptions& options, const std::string& results_dir,
                  size_t n) {
  // The second field runs fastest. With 3 second values, row 5 has i = 1 and j = 2, and its
  // results file carries the numbers 2 and 3. n must be below grid_row_count, which also rules out
  // dividing by zero.
  const size_t inner = sweep_value_count(grid.second);
  const size_t i = n / inner;
  const size_t j = n % inner;
  const double first_value = sweep_value(grid.first, i);
  const double second_value = sweep_value(grid.second, j);
  std::optional<std::filesystem::path> results;
  if (!results_dir.empty())
    results = std::filesystem::path(results_dir) /
              grid_results_name(grid.file, sweep_field_info(grid.first.field).name, i + 1,
                                sweep_field_info(grid.second.field).name, j + 1);
  StudyRow row = study_line(
      grid.file, apply_grid_values(grid.line, grid.first, first_value, grid.second, second_value),
      options, results);
  // Both values are set before the error is named, because varied_values_text is handed the row.
  row.varied_value = first_value;
  row.second_varied_value = second_value;
  name_values_in_error(
      row, varied_values_text(row, {std::string(sweep_field_info(grid.first.field).name),
                                    std::string(sweep_field_info(grid.second.field).name)}));
  return row;
}

GridHeatMap::GridHeatMap(const Grid& grid, RateChoice rate, std::optional<double> at_most)
    : rate_(rate) {
  const LineData& line = grid.line;
  const bool unshielded = line.shield_wire_count == 0;
  std::string name = rate_name(rate.kind, unshielded);
  // toupper is undefined for a negative char, hence the cast to unsigned char.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  map_.title = name + " of " + (line.line_name.empty() ? grid.file : line.line_name);
  map_.x_label = field_axis_label(grid.first.field, line);
  map_.y_label = field_axis_label(grid.second.field, line);
  map_.value_label = "Flashovers " + rate_unit_text(rate.units);
  map_.x = sweep_values(grid.first);
  map_.y = sweep_values(grid.second);
  map_.rates.reserve(map_.x.size() * map_.y.size());
  map_.warnings.reserve(map_.x.size() * map_.y.size());
  map_.at_most = at_most;
  if (at_most)
    map_.target_label =
        "Edge of the cells that meet the target: " + rate_name(rate.kind, unshielded) +
        " at most " + shortest_decimal(*at_most) + " " + rate_unit_text(rate.units);
}

void GridHeatMap::add(const StudyRow& row) {
  // A failed row still takes its cell, as NaN; leaving it out would shift the later rates onto the
  // wrong x and y.
  map_.rates.push_back(row.ok ? chosen_rate(row, rate_) : std::numeric_limits<Single>::quiet_NaN());
  map_.warnings.push_back(static_cast<unsigned char>(row.warnings));
}

}  // namespace taven::study
