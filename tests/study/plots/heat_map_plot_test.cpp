// The heat map of a grid sweep.
#include "study/plots/heat_map_plot.h"

#include <gtest/gtest.h>

#include <string>

#include "study/lines/line_study.h"
#include "study/questions/sweep.h"
#include "support/sample_lines.h"

namespace taven::study {
namespace {

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

TEST(HeatMap, CellsColourScaleAndTheEdgeOfTheCellsThatMeet) {
  HeatMapData map;
  map.title = "Total";
  map.x = {1, 2, 3};
  map.y = {10, 20};
  map.rates = {1, 2, 3, 4, 5, std::nanf("")};  // x outer: (1,10) (1,20) (2,10) ...
  map.at_most = 3.5;
  map.target_label = "at most 3.5";
  const std::string svg = render_heat_map(map);
  // Meeting: (1,10) (1,20) (2,10). Edges: (1,20)|(2,20), (2,10)|(3,10) and
  // (2,10) under (2,20); none to the failed cell.
  EXPECT_EQ(count(svg, "stroke-width=\"3\""), 3u + 1u) << svg;  // and the legend's sample
  EXPECT_EQ(count(svg, "fill=\"#bdbdbd\""), 2u);                // the failed cell and its legend
  EXPECT_NE(svg.find(">3.000<"), std::string::npos);
  EXPECT_NE(svg.find("linearGradient"), std::string::npos);
  EXPECT_NE(svg.find(">1<"), std::string::npos);  // the colour scale's values
  EXPECT_NE(svg.find(">5<"), std::string::npos);
  EXPECT_EQ(heat_colour(0), "#ffffcc");
  EXPECT_EQ(heat_colour(1), "#67000d");
}

}  // namespace
}  // namespace taven::study
