// The sweep plot: axes, legend, one path per series, ticks.
#include "study/plots/svg_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace taven::study {
namespace {

// Checks render_svg_plot by searching the SVG text it returns, without parsing it, and nice_ticks
// by the values it gives for a round range, an uneven one and one of zero width.
TEST(Plot, AxesLegendAndOnePathPerSeries) {
  PlotData plot;
  plot.title = "Rates of <line>";
  plot.x_label = "Footing resistance scale factor";
  plot.y_label = "Flashovers per 100 km-years";
  plot.x = {0.5, 1, 1.5, 2};
  plot.series = {{"Backflashover", "red", {1, 2, 3, 4}},
                 {"Total", "green", {2, std::nan(""), 4, 5}}};
  const std::string svg = render_svg_plot(plot);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("Rates of &lt;line&gt;"), std::string::npos);
  EXPECT_NE(svg.find(">Footing resistance scale factor<"), std::string::npos);
  EXPECT_NE(svg.find(">Backflashover<"), std::string::npos);
  size_t paths = 0;
  for (size_t p = svg.find("<path"); p != std::string::npos; p = svg.find("<path", p + 1)) ++paths;
  // The NaN in Total, at x = 1, must not break that series into two path elements.
  EXPECT_EQ(paths, 2u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(Plot, NiceTicksCoverTheRange) {
  EXPECT_EQ(nice_ticks(0, 10), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  // The ticks may reach past the range but must enclose it.
  const std::vector<double> t = nice_ticks(0.5, 2);
  EXPECT_LE(t.front(), 0.5);
  EXPECT_GE(t.back(), 2);
  // A range of zero width must still give at least two ticks.
  EXPECT_GE(nice_ticks(3, 3).size(), 2u);
}

}  // namespace
}  // namespace taven::study
