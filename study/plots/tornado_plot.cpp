#include "study/plots/tornado_plot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "study/plots/svg_plot.h"
#include "study/plots/svg_writer.h"

namespace taven::study {

namespace {

constexpr double WIDTH = 900;
constexpr double LEFT = 290;
constexpr double RIGHT = 60;
constexpr double TOP = 90;
constexpr double BOTTOM = 70;
constexpr double BAR_HEIGHT = 26;
constexpr double BAR_GAP = 12;
constexpr const char* DOWN_COLOUR = "#2471a3";
constexpr const char* UP_COLOUR = "#c0392b";

std::string bar(double x1, double x2, double y, double height, const char* colour) {
  const double left = std::min(x1, x2);
  const double width = std::max(std::fabs(x2 - x1), 1.0);  // a bar of no effect stays visible
  return "<rect x=\"" + svg_coordinate(left) + "\" y=\"" + svg_coordinate(y) + "\" width=\"" +
         svg_coordinate(width) + "\" height=\"" + svg_coordinate(height) + "\" fill=\"" + colour +
         "\"/>\n";
}

}  // namespace

std::string render_tornado(const TornadoData& chart) {
  const double plot_h =
      std::max(1.0, static_cast<double>(chart.bars.size())) * (BAR_HEIGHT + BAR_GAP) + BAR_GAP;
  const double height = TOP + plot_h + BOTTOM;
  double low = chart.base;
  double high = chart.base;
  for (const auto& b : chart.bars) {
    for (double v : {b.down, b.up}) {
      if (std::isfinite(v)) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
  }
  // Room inside the frame for the figures at the bars' ends.
  const double pad = std::max(high - low, 0.001) * 0.15;
  const std::vector<double> ticks = nice_ticks(std::max(0.0, low - pad), high + pad);
  const double x0 = ticks.front();
  const double x1 = ticks.back();
  const double plot_w = WIDTH - LEFT - RIGHT;
  auto px = [&](double v) { return LEFT + (v - x0) / (x1 - x0) * plot_w; };

  std::string svg = svg_document_start(WIDTH, height);
  svg += svg_label(WIDTH / 2, 28, "middle", chart.title, "font-size=\"16\" font-weight=\"bold\"");
  // Legend.
  svg += "<rect x=\"" + svg_coordinate(LEFT) + "\" y=\"44\" width=\"14\" height=\"14\" fill=\"" +
         DOWN_COLOUR + "\"/>\n";
  svg += svg_label(LEFT + 20, 56, "start", "field moved " + chart.down_name);
  svg += "<rect x=\"" + svg_coordinate(LEFT + 170) +
         "\" y=\"44\" width=\"14\" height=\"14\" fill=\"" + UP_COLOUR + "\"/>\n";
  svg += svg_label(LEFT + 190, 56, "start", "field moved " + chart.up_name);
  // Grid and ticks.
  for (double t : ticks) {
    const std::string x = svg_coordinate(px(t));
    svg += "<line x1=\"" + x + "\" y1=\"" + svg_coordinate(TOP) + "\" x2=\"" + x + "\" y2=\"" +
           svg_coordinate(TOP + plot_h) + "\" stroke=\"#e0e0e0\"/>\n";
    svg += svg_label(px(t), TOP + plot_h + 20, "middle", svg_number(t));
  }
  // The bars.
  for (size_t i = 0; i < chart.bars.size(); ++i) {
    const TornadoBar& b = chart.bars[i];
    const double y = TOP + BAR_GAP + static_cast<double>(i) * (BAR_HEIGHT + BAR_GAP);
    svg += svg_label(LEFT - 10, y + BAR_HEIGHT / 2 + 5, "end", b.label);
    const bool failed = !std::isfinite(b.down) || !std::isfinite(b.up);
    if (failed) {
      svg += svg_label(px(chart.base) + 8, y + BAR_HEIGHT / 2 + 5, "start", "calculation failed",
                       "fill=\"#7f7f7f\"");
      continue;
    }
    // The move down in the upper half of the row, the move up in the lower
    // half, each with its figure beyond its end.
    const double half = BAR_HEIGHT / 2;
    const std::pair<double, const std::string*> ends[] = {{b.down, &b.down_text},
                                                          {b.up, &b.up_text}};
    for (int k = 0; k < 2; ++k) {
      const double value = ends[k].first;
      const double top = y + half * k;
      svg += bar(px(chart.base), px(value), top, half, k == 0 ? DOWN_COLOUR : UP_COLOUR);
      const bool right = value >= chart.base;
      svg += svg_label(px(value) + (right ? 6 : -6), top + half - 2, right ? "start" : "end",
                       *ends[k].second, "font-size=\"11\"");
    }
  }
  // The line as the file holds it.
  const std::string bx = svg_coordinate(px(chart.base));
  svg += "<line x1=\"" + bx + "\" y1=\"" + svg_coordinate(TOP - 6) + "\" x2=\"" + bx + "\" y2=\"" +
         svg_coordinate(TOP + plot_h) + "\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  svg += svg_label(px(chart.base), TOP - 10, "middle", "as the file holds it: " + chart.base_text,
                   "font-size=\"12\"");
  svg += "<rect x=\"" + svg_coordinate(LEFT) + "\" y=\"" + svg_coordinate(TOP) + "\" width=\"" +
         svg_coordinate(plot_w) + "\" height=\"" + svg_coordinate(plot_h) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += svg_label(LEFT + plot_w / 2, height - 25, "middle", chart.x_label);
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
