// A heat map of one rate over two varied fields, as an SVG document: one
// cell per combination, a colour scale with its values, and the boundary of
// the cells that meet a target.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"

namespace taven::study {

struct HeatMapData {
  std::string title;
  std::string x_label;  // the first field, across
  std::string y_label;  // the second field, upwards
  std::string value_label;
  std::vector<double> x;
  std::vector<double> y;
  // The rate of each cell as stored, in the rows' order: the cell at x[ix],
  // y[iy] is rates[ix * y.size() + iy]; NaN where the calculation failed.
  // A cell shows the rate's printed figure, and is coloured by it.
  std::vector<Single> rates;
  // The LineWarning bits of each cell, in the same order; none past its end.
  std::vector<unsigned char> warnings;
  std::optional<double> at_most;  // the target: a cell meets it at or below
  std::string target_label;
};

std::string render_heat_map(const HeatMapData& map);

// The colour of a share 0..1 of the scale, from pale yellow to dark red.
std::string heat_colour(double share);

}  // namespace taven::study
