#include "study/plots/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "study/plots/svg_writer.h"

namespace taven::study {

namespace {

constexpr double WIDTH = 800;
constexpr double HEIGHT = 500;
constexpr double LEFT = 80;
constexpr double RIGHT = 200;
constexpr double TOP = 50;
constexpr double BOTTOM = 70;

}  // namespace

std::vector<double> nice_ticks(double low, double high) {
  if (!(high > low)) {
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  const double raw = (high - low) / 5;
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * magnitude >= raw) {
      step = m * magnitude;
      break;
    }
  }
  std::vector<double> ticks;
  for (double t = std::floor(low / step) * step; t <= high + step * 1e-9; t += step) {
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    if (ticks.size() > 50) break;
  }
  if (ticks.back() < high - step * 1e-9) ticks.push_back(ticks.back() + step);
  return ticks;
}

std::string render_svg_plot(const PlotData& plot) {
  double x_low = std::numeric_limits<double>::infinity();
  double x_high = -x_low;
  for (double x : plot.x) {
    x_low = std::min(x_low, x);
    x_high = std::max(x_high, x);
  }
  double y_low = 0;
  double y_high = -std::numeric_limits<double>::infinity();
  for (const auto& s : plot.series) {
    for (double y : s.values) {
      if (std::isfinite(y)) {
        y_low = std::min(y_low, y);
        y_high = std::max(y_high, y);
      }
    }
  }
  if (plot.target && std::isfinite(*plot.target)) {
    y_low = std::min(y_low, *plot.target);
    y_high = std::max(y_high, *plot.target);
  }
  if (!std::isfinite(x_low)) x_low = x_high = 0;
  if (!std::isfinite(y_high)) y_high = 1;
  const std::vector<double> x_ticks = nice_ticks(x_low, x_high);
  const std::vector<double> y_ticks = nice_ticks(y_low, y_high);
  const double x0 = x_ticks.front();
  const double x1 = x_ticks.back();
  const double y0 = y_ticks.front();
  const double y1 = y_ticks.back();
  const double plot_w = WIDTH - LEFT - RIGHT;
  const double plot_h = HEIGHT - TOP - BOTTOM;
  auto px = [&](double x) { return LEFT + (x - x0) / (x1 - x0) * plot_w; };
  auto py = [&](double y) { return TOP + plot_h - (y - y0) / (y1 - y0) * plot_h; };

  std::string svg = svg_document_start(WIDTH, HEIGHT);
  svg += "<text x=\"" + svg_coordinate(LEFT + plot_w / 2) +
         "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
         svg_escape(plot.title) + "</text>\n";
  // Grid, ticks and tick labels.
  for (double t : x_ticks) {
    const std::string x = svg_coordinate(px(t));
    svg += "<line x1=\"" + x + "\" y1=\"" + svg_coordinate(TOP) + "\" x2=\"" + x + "\" y2=\"" +
           svg_coordinate(TOP + plot_h) + "\" stroke=\"#e0e0e0\"/>\n";
    svg += "<text x=\"" + x + "\" y=\"" + svg_coordinate(TOP + plot_h + 20) +
           "\" text-anchor=\"middle\">" + svg_number(t) + "</text>\n";
  }
  for (double t : y_ticks) {
    const std::string y = svg_coordinate(py(t));
    svg += "<line x1=\"" + svg_coordinate(LEFT) + "\" y1=\"" + y + "\" x2=\"" +
           svg_coordinate(LEFT + plot_w) + "\" y2=\"" + y + "\" stroke=\"#e0e0e0\"/>\n";
    svg += "<text x=\"" + svg_coordinate(LEFT - 8) + "\" y=\"" + svg_coordinate(py(t) + 4) +
           "\" text-anchor=\"end\">" + svg_number(t) + "</text>\n";
  }
  // Axes and their labels.
  svg += "<rect x=\"" + svg_coordinate(LEFT) + "\" y=\"" + svg_coordinate(TOP) + "\" width=\"" +
         svg_coordinate(plot_w) + "\" height=\"" + svg_coordinate(plot_h) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += "<text x=\"" + svg_coordinate(LEFT + plot_w / 2) + "\" y=\"" +
         svg_coordinate(HEIGHT - 20) + "\" text-anchor=\"middle\">" + svg_escape(plot.x_label) +
         "</text>\n";
  svg += "<text transform=\"translate(22," + svg_coordinate(TOP + plot_h / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + svg_escape(plot.y_label) + "</text>\n";
  // The series.
  for (const auto& s : plot.series) {
    std::string path;
    bool pen_down = false;
    for (size_t i = 0; i < plot.x.size() && i < s.values.size(); ++i) {
      if (!std::isfinite(s.values[i])) {
        pen_down = false;
        continue;
      }
      path += (pen_down ? " L" : " M") + svg_coordinate(px(plot.x[i])) + "," +
              svg_coordinate(py(s.values[i]));
      pen_down = true;
      svg += "<circle cx=\"" + svg_coordinate(px(plot.x[i])) + "\" cy=\"" +
             svg_coordinate(py(s.values[i])) + "\" r=\"3\" fill=\"" + s.colour + "\"/>\n";
    }
    if (!path.empty()) {
      svg += "<path d=\"" + path.substr(1) + "\" fill=\"none\" stroke=\"" + s.colour +
             "\" stroke-width=\"2\"/>\n";
    }
  }
  if (plot.target && std::isfinite(*plot.target)) {
    const std::string y = svg_coordinate(py(*plot.target));
    svg += "<line x1=\"" + svg_coordinate(LEFT) + "\" y1=\"" + y + "\" x2=\"" +
           svg_coordinate(LEFT + plot_w) + "\" y2=\"" + y +
           "\" stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
  }
  // Legend.
  double ly = TOP + 10;
  for (const auto& s : plot.series) {
    const double lx = LEFT + plot_w + 20;
    svg += "<line x1=\"" + svg_coordinate(lx) + "\" y1=\"" + svg_coordinate(ly) + "\" x2=\"" +
           svg_coordinate(lx + 24) + "\" y2=\"" + svg_coordinate(ly) + "\" stroke=\"" + s.colour +
           "\" stroke-width=\"2\"/>\n";
    svg += "<text x=\"" + svg_coordinate(lx + 30) + "\" y=\"" + svg_coordinate(ly + 4) + "\">" +
           svg_escape(s.name) + "</text>\n";
    ly += 22;
  }
  if (plot.target && std::isfinite(*plot.target)) {
    const double lx = LEFT + plot_w + 20;
    svg += "<line x1=\"" + svg_coordinate(lx) + "\" y1=\"" + svg_coordinate(ly) + "\" x2=\"" +
           svg_coordinate(lx + 24) + "\" y2=\"" + svg_coordinate(ly) +
           "\" stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
    svg += svg_label(lx + 30, ly + 4, "start", plot.target_label);
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
