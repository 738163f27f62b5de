// A line chart of flashover rates against a varied value, as an SVG document.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace taven::study {

struct PlotSeries {
  std::string name;
  std::string colour;          // CSS colour
  std::vector<double> values;  // one per x value; NaN leaves a gap
};

struct PlotData {
  std::string title;
  std::string x_label;
  std::string y_label;
  std::vector<double> x;
  std::vector<PlotSeries> series;
  std::optional<double> target;  // drawn as a dashed level line
  std::string target_label;      // its legend entry
};

std::string render_svg_plot(const PlotData& plot);

// Round axis ticks covering [low, high]: about five, at 1, 2 or 5 times a
// power of ten.
std::vector<double> nice_ticks(double low, double high);

}  // namespace taven::study
