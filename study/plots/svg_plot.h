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

// A point drawn with a mark and a label of its own (a target's crossing).
struct PlotMark {
  double x;
  double y;
  std::string label;
};

struct PlotData {
  std::string title;
  std::string x_label;
  std::string y_label;
  std::vector<double> x;
  std::vector<PlotSeries> series;
  std::optional<double> target;  // drawn as a dashed level line
  std::string target_label;      // its legend entry
  // Per x value, the row's LineWarning bits: its points are ringed, and the
  // legend says what the warnings are. Empty: none.
  std::vector<unsigned> warned;
  std::vector<PlotMark> marks;
};

std::string render_svg_plot(const PlotData& plot);

// Round axis ticks covering [low, high]: about five, at 1, 2 or 5 times a
// power of ten.
std::vector<double> nice_ticks(double low, double high);

}  // namespace taven::study
