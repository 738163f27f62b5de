// A tornado chart of a sensitivity table, as an SVG document: one bar per
// field from the total with the field moved down to the total with it moved
// up, the largest effect on top.
#pragma once

#include <string>
#include <vector>

namespace taven::study {

struct TornadoBar {
  std::string label;  // the field and its two values
  double down = 0;    // NaN when the calculation failed
  double up = 0;
  std::string down_text;  // the printed figures
  std::string up_text;
  unsigned warnings = 0;  // LineWarning bits of either end
};

struct TornadoData {
  std::string title;
  std::string x_label;
  std::string down_name;  // "-10%"
  std::string up_name;    // "+10%"
  double base = 0;        // the rate of the line as the file holds it
  std::string base_text;
  std::vector<TornadoBar> bars;  // top first
};

std::string render_tornado(const TornadoData& chart);

}  // namespace taven::study
