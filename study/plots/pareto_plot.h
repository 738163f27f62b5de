// A Pareto chart as an SVG document: one bar per item, largest first, each
// stacked from two parts, with the cumulative share of the whole drawn as a
// line against a second axis from 0 to 100 %.
#pragma once

#include <string>
#include <vector>

namespace taven::study {

struct ParetoBar {
  std::string label;
  double lower = 0;             // the part drawn at the foot of the bar
  double upper = 0;             // the part stacked on it
  double cumulative_share = 0;  // percent of the whole, this bar and those before it
};

struct ParetoData {
  std::string title;
  std::string y_label;
  std::string lower_name;  // the legend's names of the two parts
  std::string upper_name;
  std::vector<ParetoBar> bars;  // largest first
};

std::string render_pareto(const ParetoData& chart);

}  // namespace taven::study
