// A heat map of one rate over two varied fields, as an SVG document: one
// cell per combination, a colour scale with its values, and the boundary of
// the cells that meet a target.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace taven::study {

struct HeatMapData {
  std::string title;
  std::string x_label;  // the first field, across
  std::string y_label;  // the second field, upwards
  std::string value_label;
  std::vector<double> x;
  std::vector<double> y;
  // cells[ix][iy]: the rate at x[ix], y[iy]; NaN where the calculation failed.
  std::vector<std::vector<double>> cells;
  std::vector<std::vector<std::string>> cell_texts;  // the printed figures
  std::vector<std::vector<unsigned>> cell_warnings;  // LineWarning bits; empty: none
  std::optional<double> at_most;                     // the target: a cell meets it at or below
  std::string target_label;
};

std::string render_heat_map(const HeatMapData& map);

// The colour of a share 0..1 of the scale, from pale yellow to dark red.
std::string heat_colour(double share);

}  // namespace taven::study
