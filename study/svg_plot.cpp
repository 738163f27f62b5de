/*
 * Draws a set of curves over shared x values as one SVG document, returned as a string. The data
 * limits are found first, nice_ticks widens them to round numbers, and its outermost ticks become
 * the axis ends. Two small maps built from those ends turn data into pixels for the grid, the
 * curves and their markers alike. Elements are appended in paint order, so the curves lie over the
 * grid and the white background must come first.
 */
#include "study/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace taven::study {

namespace {

// These margins leave a plot area of 520 by 380; the right one is the widest because the legend
// stands there.
constexpr double WIDTH = 800;
constexpr double HEIGHT = 500;
constexpr double LEFT = 80;
constexpr double RIGHT = 200;
constexpr double TOP = 50;
constexpr double BOTTOM = 70;

// Builds a new string in one pass, so the ampersand of an inserted entity is not escaped again:
// "a<b" becomes "a&lt;b". Other bytes, UTF-8 sequences included, go through unchanged.
std::string escape_xml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Six significant digits hide the rounding left by repeated adding: 0.30000000000000004 is
// labelled 0.3.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string coordinate(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

// Aims at about five intervals with a step of 1, 2 or 5 times a power of ten. For 0 to 7 the raw
// step is 1.4, the magnitude 1 and the step 2, giving 0, 2, 4, 6 and then 8 to cover the top.
std::vector<double> nice_ticks(double low, double high) {
  // A range without width would give a raw step of 0 and a logarithm of minus infinity, so it is
  // opened: 0 becomes -1 to 1, 50 becomes 45 to 55.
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
  // The small tolerance keeps a last tick that the repeated adding has pushed just past high.
  for (double t = std::floor(low / step) * step; t <= high + step * 1e-9; t += step) {
    // A residue such as 1e-17 would otherwise be printed as the label of the zero line.
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    // Ends the loop also when t is so large that adding the step leaves it unchanged.
    if (ticks.size() > 50) break;
  }
  // The last tick must reach high, because the axis ends there and data beyond it would leave the
  // frame.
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
  // Starting from 0 makes the axis of non-negative data begin at zero; only negative values lower
  // it.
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
  // With no points x falls back to 0, which nice_ticks opens to -1 to 1; with no finite y the top
  // becomes 1.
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
  // SVG counts y downwards, hence the subtraction: y0 lands at 430 and y1 at 50.
  auto py = [&](double y) { return TOP + plot_h - (y - y0) / (y1 - y0) * plot_h; };

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(WIDTH) + "\" height=\"" +
         number(HEIGHT) + "\" viewBox=\"0 0 " + number(WIDTH) + " " + number(HEIGHT) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + coordinate(LEFT + plot_w / 2) +
         "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
         escape_xml(plot.title) + "</text>\n";
  // Grid, ticks and tick labels.
  for (double t : x_ticks) {
    const std::string x = coordinate(px(t));
    svg += "<line x1=\"" + x + "\" y1=\"" + coordinate(TOP) + "\" x2=\"" + x + "\" y2=\"" +
           coordinate(TOP + plot_h) + "\" stroke=\"#e0e0e0\"/>\n";
    svg += "<text x=\"" + x + "\" y=\"" + coordinate(TOP + plot_h + 20) +
           "\" text-anchor=\"middle\">" + number(t) + "</text>\n";
  }
  for (double t : y_ticks) {
    const std::string y = coordinate(py(t));
    svg += "<line x1=\"" + coordinate(LEFT) + "\" y1=\"" + y + "\" x2=\"" +
           coordinate(LEFT + plot_w) + "\" y2=\"" + y + "\" stroke=\"#e0e0e0\"/>\n";
    svg += "<text x=\"" + coordinate(LEFT - 8) + "\" y=\"" + coordinate(py(t) + 4) +
           "\" text-anchor=\"end\">" + number(t) + "</text>\n";
  }
  // Axes and their labels.
  svg += "<rect x=\"" + coordinate(LEFT) + "\" y=\"" + coordinate(TOP) + "\" width=\"" +
         coordinate(plot_w) + "\" height=\"" + coordinate(plot_h) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += "<text x=\"" + coordinate(LEFT + plot_w / 2) + "\" y=\"" + coordinate(HEIGHT - 20) +
         "\" text-anchor=\"middle\">" + escape_xml(plot.x_label) + "</text>\n";
  svg += "<text transform=\"translate(22," + coordinate(TOP + plot_h / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + escape_xml(plot.y_label) + "</text>\n";
  // The series.
  for (const auto& s : plot.series) {
    std::string path;
    bool pen_down = false;
    // Stops at the shorter of the two lists, so a series may have fewer values than there are x
    // positions.
    for (size_t i = 0; i < plot.x.size() && i < s.values.size(); ++i) {
      // A value that is not finite breaks the curve: the next finite one starts with M instead of
      // L, so no line bridges the gap.
      if (!std::isfinite(s.values[i])) {
        pen_down = false;
        continue;
      }
      path +=
          (pen_down ? " L" : " M") + coordinate(px(plot.x[i])) + "," + coordinate(py(s.values[i]));
      pen_down = true;
      // The marker also shows a value standing alone between two gaps, where a bare M draws
      // nothing.
      svg += "<circle cx=\"" + coordinate(px(plot.x[i])) + "\" cy=\"" +
             coordinate(py(s.values[i])) + "\" r=\"3\" fill=\"" + s.colour + "\"/>\n";
    }
    if (!path.empty()) {
      svg += "<path d=\"" + path.substr(1) + "\" fill=\"none\" stroke=\"" + s.colour +
             "\" stroke-width=\"2\"/>\n";
    }
  }
  // Legend.
  double ly = TOP + 10;
  for (const auto& s : plot.series) {
    const double lx = LEFT + plot_w + 20;
    svg += "<line x1=\"" + coordinate(lx) + "\" y1=\"" + coordinate(ly) + "\" x2=\"" +
           coordinate(lx + 24) + "\" y2=\"" + coordinate(ly) + "\" stroke=\"" + s.colour +
           "\" stroke-width=\"2\"/>\n";
    svg += "<text x=\"" + coordinate(lx + 30) + "\" y=\"" + coordinate(ly + 4) + "\">" +
           escape_xml(s.name) + "</text>\n";
    ly += 22;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
