#include "study/plots/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "study/lines/line_warnings.h"
#include "study/plots/svg_writer.h"
#include "study/plots/text_width.h"

namespace taven::study {

// The ticks reach past both ends where needed. For 0 to 7 the raw step is 1.4 and its magnitude 1,
// so the step becomes 2; the loop gives 0, 2, 4, 6 and the last line adds 8.
std::vector<double> nice_ticks(double low, double high) {
  // A range without extent would give a step of zero and a logarithm of zero. A single value of 20
  // is widened to 18..22, and 0 to -1..1.
  if (!(high > low)) {
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  const double raw = (high - low) / 5;
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  double step = magnitude;
  // raw / magnitude lies between 1 and 10, so the first factor that reaches it is the smallest
  // round step giving about five intervals.
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * magnitude >= raw) {
      step = m * magnitude;
      break;
    }
  }
  std::vector<double> ticks;
  // Starts at the multiple of the step at or below low. The small tolerance keeps a last tick that
  // repeated addition has pushed slightly past high.
  for (double t = std::floor(low / step) * step; t <= high + step * 1e-9; t += step) {
    // Adding up steps can leave a tiny remainder where zero is meant, which would be printed as a
    // long exponent or as -0.
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    // Stops at 51 ticks, even where the step is too small to change t.
    if (ticks.size() > 50) break;
  }
  if (ticks.back() < high - step * 1e-9) ticks.push_back(ticks.back() + step);
  return ticks;
}

namespace {

constexpr double FONT = 13;         // the document's font size
constexpr double LEGEND_LINE = 22;  // between legend entries
constexpr const char* WARNING_COLOUR = "#e67e22";
constexpr const char* FAILED_COLOUR = "#7f7f7f";
constexpr const char* TARGET_PEN = "stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"";

// A cross, the mark of a value whose calculation failed.
std::string cross(double x, double y) {
  const std::string pen = std::string("stroke=\"") + FAILED_COLOUR + "\" stroke-width=\"2\"";
  return svg_line(x - 4, y - 4, x + 4, y + 4, pen) + svg_line(x - 4, y + 4, x + 4, y - 4, pen);
}

// A ring around a point computed with a warning.
std::string ring(double x, double y) {
  return svg_circle(
      x, y, 6.5, std::string("fill=\"none\" stroke=\"") + WARNING_COLOUR + "\" stroke-width=\"2\"");
}

// A diamond, the mark of a target's crossing.
std::string diamond(double x, double y) {
  return svg_path("M" + svg_coordinate(x) + "," + svg_coordinate(y - 7) + " L" +
                      svg_coordinate(x + 7) + "," + svg_coordinate(y) + " L" + svg_coordinate(x) +
                      "," + svg_coordinate(y + 7) + " L" + svg_coordinate(x - 7) + "," +
                      svg_coordinate(y) + " Z",
                  "fill=\"black\"");
}

bool has_target(const PlotData& plot) {
  return plot.target && std::isfinite(*plot.target);
}

// The ticks of both axes: every x value, and every computed value with the
// target, from 0 up.
struct PlotTicks {
  std::vector<double> x;
  std::vector<double> y;
};

PlotTicks plot_ticks(const PlotData& plot) {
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
  if (has_target(plot)) {
    y_low = std::min(y_low, *plot.target);
    y_high = std::max(y_high, *plot.target);
  }
  if (!std::isfinite(x_low)) x_low = x_high = 0;
  if (!std::isfinite(y_high)) y_high = 1;
  return {nice_ticks(x_low, x_high), nice_ticks(y_low, y_high)};
}

// The x values whose calculation failed in every series.
std::vector<bool> failed_values(const PlotData& plot) {
  std::vector<bool> failed(plot.x.size(), !plot.series.empty());
  for (const auto& s : plot.series)
    for (size_t i = 0; i < plot.x.size() && i < s.values.size(); ++i)
      if (std::isfinite(s.values[i])) failed[i] = false;
  return failed;
}

// The legend's entries: a sample mark and a text each.
enum class Sample { series, target, warning, failure, crossing, note };
struct LegendEntry {
  Sample sample;
  std::string colour;
  std::string text;
};

std::vector<LegendEntry> legend_entries(const PlotData& plot, bool any_failed) {
  unsigned warnings_seen = 0;
  for (unsigned w : plot.warned) warnings_seen |= w;
  std::vector<LegendEntry> legend;
  for (const auto& s : plot.series) legend.push_back({Sample::series, s.colour, s.name});
  if (has_target(plot)) legend.push_back({Sample::target, "", plot.target_label});
  if (!plot.marks.empty()) legend.push_back({Sample::crossing, "", "where the target is crossed"});
  if (any_failed) legend.push_back({Sample::failure, "", "calculation failed"});
  if (warnings_seen != 0) {
    legend.push_back({Sample::warning, "", "computed with a warning:"});
    for (const LineWarningInfo& kind : line_warning_kinds())
      if ((warnings_seen & kind.warning) != 0)
        legend.push_back({Sample::note, "", std::string(kind.text)});
  }
  return legend;
}

// Where the plot area stands in the document, and the values at its edges.
struct PlotArea {
  double left = 0;
  double top = 50;
  double width = 520;
  double height = 0;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  double y_label_x = 0;  // the middle of the y-axis label
  double px(double x) const { return left + (x - x0) / (x1 - x0) * width; }
  double py(double y) const { return top + height - (y - y0) / (y1 - y0) * height; }
};

// The document's size and its plot area, the margins from the widths of
// what they hold.
PlotArea plot_area(const PlotData& plot, const PlotTicks& ticks,
                   const std::vector<LegendEntry>& legend, double& document_width,
                   double& document_height) {
  PlotArea area;
  area.x0 = ticks.x.front();
  area.x1 = ticks.x.back();
  area.y0 = ticks.y.front();
  area.y1 = ticks.y.back();
  double tick_width = 0;
  for (double t : ticks.y) tick_width = std::max(tick_width, text_width(svg_number(t), FONT));
  double legend_width = 0;
  for (const LegendEntry& e : legend)
    legend_width = std::max(legend_width, text_width(e.text, FONT));
  area.y_label_x = 8 + FONT / 2;
  area.left = area.y_label_x + FONT / 2 + 12 + tick_width;
  const double right = 20 + 30 + legend_width + 12;
  const double bottom = 70;
  const double title_width = text_width(plot.title, 16, true);
  document_width = std::max(
      {area.left + area.width + right, title_width + 24, text_width(plot.x_label, FONT) + 24});
  // The plot area may not be shorter than the y-axis label or the legend.
  area.height = std::max({380.0, text_width(plot.y_label, FONT) + 12,
                          static_cast<double>(legend.size()) * LEGEND_LINE + 10});
  document_height = area.top + area.height + bottom;
  return area;
}

// Grid, ticks and tick labels, the frame and both axes' labels.
std::string axes(const PlotData& plot, const PlotTicks& ticks, const PlotArea& area, double width,
                 double height) {
  const double bottom_edge = area.top + area.height;
  std::string svg;
  for (double t : ticks.x) {
    svg += svg_line(area.px(t), area.top, area.px(t), bottom_edge, "stroke=\"#e0e0e0\"");
    svg += svg_label(area.px(t), bottom_edge + 20, "middle", svg_number(t));
  }
  for (double t : ticks.y) {
    svg +=
        svg_line(area.left, area.py(t), area.left + area.width, area.py(t), "stroke=\"#e0e0e0\"");
    svg += svg_label(area.left - 8, area.py(t) + 4, "end", svg_number(t));
  }
  svg += svg_rect(area.left, area.top, area.width, area.height, "fill=\"none\" stroke=\"black\"");
  // The x-axis label under the plot area, moved in where it is wider.
  const double x_label_half = text_width(plot.x_label, FONT) / 2;
  svg += svg_label(
      std::clamp(area.left + area.width / 2, x_label_half + 12, width - x_label_half - 12),
      height - 20, "middle", plot.x_label);
  svg += svg_turned_label(area.y_label_x + FONT / 2 - 2, area.top + area.height / 2, -90, "middle",
                          plot.y_label);
  return svg;
}

// Each series: a point at each computed value (ringed where it carries a
// warning), joined by a line that breaks at a failed value.
std::string series_lines(const PlotData& plot, const PlotArea& area) {
  std::string svg;
  for (const auto& s : plot.series) {
    std::string path;
    bool pen_down = false;
    for (size_t i = 0; i < plot.x.size() && i < s.values.size(); ++i) {
      if (!std::isfinite(s.values[i])) {
        pen_down = false;
        continue;
      }
      const double x = area.px(plot.x[i]);
      const double y = area.py(s.values[i]);
      path += (pen_down ? " L" : " M") + svg_coordinate(x) + "," + svg_coordinate(y);
      pen_down = true;
      svg += svg_circle(x, y, 3, "fill=\"" + s.colour + "\"");
      if (i < plot.warned.size() && plot.warned[i] != 0) svg += ring(x, y);
    }
    if (!path.empty())
      svg +=
          svg_path(path.substr(1), "fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2\"");
  }
  return svg;
}

// The crossings, each with its value, inside the plot area; neighbouring
// crossings put their labels on opposite sides.
std::string crossings(const PlotData& plot, const PlotArea& area) {
  std::string svg;
  for (size_t k = 0; k < plot.marks.size(); ++k) {
    const PlotMark& m = plot.marks[k];
    const double x = area.px(m.x);
    const double y = area.py(m.y);
    svg += diamond(x, y);
    const double w = text_width(m.label, 12);
    const bool fits_left = x - 10 - w >= area.left + 4;
    const bool fits_right = x + 10 + w <= area.left + area.width - 4;
    const bool leftwards = (k % 2 == 0 && fits_left) || !fits_right;
    const double label_y = y - 10 < area.top + 14 ? y + 22 : y - 10;
    svg += svg_label(leftwards ? x - 10 : x + 10, label_y, leftwards ? "end" : "start", m.label,
                     "font-size=\"12\"");
  }
  return svg;
}

// The legend right of the plot area: each entry's sample and its text.
std::string legend_column(const std::vector<LegendEntry>& legend, const PlotArea& area) {
  std::string svg;
  double ly = area.top + 10;
  const double lx = area.left + area.width + 20;
  for (const LegendEntry& e : legend) {
    switch (e.sample) {
      case Sample::series:
        svg += svg_line(lx, ly, lx + 24, ly, "stroke=\"" + e.colour + "\" stroke-width=\"2\"");
        break;
      case Sample::target:
        svg += svg_line(lx, ly, lx + 24, ly, TARGET_PEN);
        break;
      case Sample::crossing:
        svg += diamond(lx + 12, ly);
        break;
      case Sample::failure:
        svg += cross(lx + 12, ly);
        break;
      case Sample::warning:
        svg += ring(lx + 12, ly);
        break;
      case Sample::note:
        break;
    }
    svg += svg_label(lx + 30, ly + 4, "start", e.text);
    ly += e.sample == Sample::warning ? LEGEND_LINE * 0.8 : LEGEND_LINE;
  }
  return svg;
}

}  // namespace

std::string render_svg_plot(const PlotData& plot) {
  const PlotTicks ticks = plot_ticks(plot);
  const std::vector<bool> failed = failed_values(plot);
  const bool any_failed = std::find(failed.begin(), failed.end(), true) != failed.end();
  const std::vector<LegendEntry> legend = legend_entries(plot, any_failed);
  double width = 0;
  double height = 0;
  const PlotArea area = plot_area(plot, ticks, legend, width, height);

  std::string svg = svg_document_start(width, height);
  svg += svg_label(width / 2, 28, "middle", plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg += axes(plot, ticks, area, width, height);
  svg += series_lines(plot, area);
  // A failed value: a cross at the foot of the plot, at its value.
  for (size_t i = 0; i < plot.x.size(); ++i)
    if (failed[i]) svg += cross(area.px(plot.x[i]), area.top + area.height - 8);
  if (has_target(plot))
    svg += svg_line(area.left, area.py(*plot.target), area.left + area.width, area.py(*plot.target),
                    TARGET_PEN);
  svg += crossings(plot, area);
  svg += legend_column(legend, area);
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
