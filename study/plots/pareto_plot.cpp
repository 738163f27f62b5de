/*
 * Draws a Pareto chart as one SVG string: two-part stacked bars against the left axis and a line
 * of cumulative shares against the right one. The bars are taken in the order given and their
 * shares as already computed; nothing is sorted or summed up here. The layout is worked out first
 * from the bar count, the values and the label widths, and each drawing function then places its
 * part by it. The pieces are joined in painting order, so the share line lies over the bars.
 */
#include "study/plots/pareto_plot.h"

#include <algorithm>
#include <cmath>

#include "study/plots/svg_plot.h"
#include "study/plots/svg_writer.h"
#include "study/plots/text_width.h"

namespace taven::study {

namespace {

constexpr double FONT = 13;
constexpr double LABEL_FONT = 11;
constexpr double TOP = 80;
constexpr double PLOT_HEIGHT = 360;
constexpr double MIN_PLOT_WIDTH = 520;
constexpr double MAX_PLOT_WIDTH = 2400;
// With 16 to 70 bars each slot is exactly this wide. Ten bars would need 340, so the plot is held
// at 520 and a slot is 52; a hundred would need 3400 and get 2400, a slot of 24.
constexpr double SLOT = 34;            // the room of one bar, where the plot is not too wide
// At the greatest plot width this leaves labels on up to 171 bars.
constexpr double LEAST_LABELLED = 14;  // narrower slots go without their labels
constexpr const char* LOWER_COLOUR = "#c0392b";
constexpr const char* UPPER_COLOUR = "#1e8449";
constexpr const char* SHARE_COLOUR = "#1f3a93";

std::string filled_rect(double x, double y, double width, double height, const std::string& fill) {
  return svg_rect(x, y, width, height, "fill=\"" + fill + "\"");
}

// The chart's geometry: the plot area, its slots, and the value at its top.
struct ParetoLayout {
  double width = 0;
  double height = 0;
  double left = 0;
  double plot_w = 0;
  double slot = 0;
  bool labelled = false;  // each bar's label under it
  double tick_width = 0;
  double y_top = 0;
  std::vector<double> ticks;
  // Needs y_top above zero. SVG's y grows downwards, so 0 maps to 440, the plot's bottom, and
  // y_top to 80.
  double py(double value) const { return TOP + PLOT_HEIGHT - value / y_top * PLOT_HEIGHT; }
  // The share axis does not depend on the left one: 100% is at the top of the plot whatever value
  // y_top has.
  static double share_y(double percent) { return TOP + PLOT_HEIGHT - percent / 100 * PLOT_HEIGHT; }
};

ParetoLayout pareto_layout(const ParetoData& chart) {
  const size_t n = chart.bars.size();
  ParetoLayout layout;
  // The tallest stack, with negative parts counted as zero just as stacked_bars draws them.
  double high = 0;
  for (const ParetoBar& bar : chart.bars)
    high = std::max(high, std::max(0.0, bar.lower) + std::max(0.0, bar.upper));
  // A chart without bars, or with zeros only, gets the range 0 to 1, as py divides by the top
  // tick.
  layout.ticks = nice_ticks(0, high > 0 ? high : 1);
  layout.y_top = layout.ticks.back();
  layout.plot_w = std::clamp(static_cast<double>(n) * SLOT, MIN_PLOT_WIDTH, MAX_PLOT_WIDTH);
  layout.slot = n > 0 ? layout.plot_w / static_cast<double>(n) : layout.plot_w;
  layout.labelled = layout.slot >= LEAST_LABELLED;
  for (double t : layout.ticks)
    layout.tick_width = std::max(layout.tick_width, text_width(svg_number(t), FONT));
  // The labels under the bars, turned 45 degrees: as deep as the widest.
  double label_width = 0;
  if (layout.labelled)
    for (const ParetoBar& bar : chart.bars)
      label_width = std::max(label_width, text_width(bar.label, LABEL_FONT));
  // The margin left of the plot: the axis label and the ticks, or the
  // labels of the first bars, which slant down to the left of them.
  layout.left = 8 + FONT + 12 + layout.tick_width + 8;
  // A label ends under the middle of its bar and reaches left by about 0.7072 (the cosine of 45
  // degrees) of its length and height; the bar's own distance from the plot's edge is taken off. A
  // first label 100 wide in a slot of 34 needs 12 + 0.7072 * 111 - 17, about 73.5.
  if (layout.labelled)
    for (size_t i = 0; i < n; ++i)
      layout.left = std::max(
          layout.left, 12 + 0.7072 * (text_width(chart.bars[i].label, LABEL_FONT) + LABEL_FONT) -
                           (static_cast<double>(i) + 0.5) * layout.slot);
  const double right = 8 + text_width("100%", FONT) + 12 + FONT + 8;
  const double bottom = 30 + label_width * 0.7072 + 20;
  // A long title widens the document but not the plot; the extra room falls right of the
  // percentages, as the right axis label is placed from the document's edge.
  layout.width =
      std::max(layout.left + layout.plot_w + right, text_width(chart.title, 16, true) + 24);
  layout.height = TOP + PLOT_HEIGHT + bottom;
  return layout;
}

// The legend (the two parts and the cumulative share), the grid and both
// axes' ticks.
std::string legend_and_ticks(const ParetoData& chart, const ParetoLayout& layout) {
  std::string svg;
  double lx = layout.left;
  // The pairs point to the names inside the chart, so no name is copied.
  for (const auto& [colour, name] :
       {std::pair<const char*, const std::string*>{LOWER_COLOUR, &chart.lower_name},
        {UPPER_COLOUR, &chart.upper_name}}) {
    svg += filled_rect(lx, 44, 14, 14, colour);
    svg += svg_label(lx + 20, 56, "start", *name);
    // The next entry starts after the measured name, so names of any length do not run into each
    // other.
    lx += 20 + text_width(*name, FONT) + 30;
  }
  svg += svg_line(lx, 51, lx + 24, 51,
                  std::string("stroke=\"") + SHARE_COLOUR + "\" stroke-width=\"2\"");
  svg += svg_label(lx + 30, 56, "start", "cumulative share (right axis)");
  for (double t : layout.ticks) {
    svg += svg_line(layout.left, layout.py(t), layout.left + layout.plot_w, layout.py(t),
                    "stroke=\"#e0e0e0\"");
    svg += svg_label(layout.left - 8, layout.py(t) + 4, "end", svg_number(t));
  }
  // Only the left axis has grid lines; these percentages need not line up with them.
  for (int percent = 0; percent <= 100; percent += 20)
    svg += svg_label(layout.left + layout.plot_w + 8, ParetoLayout::share_y(percent) + 4, "start",
                     std::to_string(percent) + "%");
  return svg;
}

// The bars, each part from where the one below it ends, with their labels.
std::string stacked_bars(const ParetoData& chart, const ParetoLayout& layout) {
  std::string svg;
  for (size_t i = 0; i < chart.bars.size(); ++i) {
    const ParetoBar& bar = chart.bars[i];
    const double x = layout.left + static_cast<double>(i) * layout.slot + layout.slot * 0.15;
    // Bars fill 70% of the slot, centred by the 15% before them. The lower limit keeps them
    // visible when thousands of bars share the plot.
    const double bar_w = std::max(layout.slot * 0.7, 0.5);
    const double lower = std::max(0.0, bar.lower);
    const double upper = std::max(0.0, bar.upper);
    // A rectangle starts at its top edge. With y_top 10, lower 4 and upper 2, this part runs from
    // 296 down to 440 and the upper one from 224 to 296.
    svg += filled_rect(x, layout.py(lower), bar_w, layout.py(0) - layout.py(lower), LOWER_COLOUR);
    svg += filled_rect(x, layout.py(lower + upper), bar_w,
                       layout.py(lower) - layout.py(lower + upper), UPPER_COLOUR);
    if (layout.labelled)
      svg += svg_turned_label(x + bar_w / 2, TOP + PLOT_HEIGHT + 14, -45, "end", bar.label,
                              "font-size=\"11\"");
  }
  return svg;
}

// The cumulative share through the middle of each bar.
std::string share_line(const ParetoData& chart, const ParetoLayout& layout) {
  std::string svg;
  std::string path;
  for (size_t i = 0; i < chart.bars.size(); ++i) {
    const double x = layout.left + (static_cast<double>(i) + 0.5) * layout.slot;
    // The clamp keeps the line inside the frame even for a share outside 0 to 100.
    const double y = ParetoLayout::share_y(std::clamp(chart.bars[i].cumulative_share, 0.0, 100.0));
    path += (i == 0 ? "M" : " L") + svg_coordinate(x) + "," + svg_coordinate(y);
    // The dots go together with the labels: in narrow slots they would run into each other.
    if (layout.labelled) svg += svg_circle(x, y, 3, std::string("fill=\"") + SHARE_COLOUR + "\"");
  }
  // Without bars there is no path to draw, and the element is left out.
  if (!path.empty())
    svg += svg_path(
        path, std::string("fill=\"none\" stroke=\"") + SHARE_COLOUR + "\" stroke-width=\"2\"");
  return svg;
}

}  // namespace

std::string render_pareto(const ParetoData& chart) {
  const ParetoLayout layout = pareto_layout(chart);
  std::string svg = svg_document_start(layout.width, layout.height);
  svg += svg_label(layout.width / 2, 28, "middle", chart.title,
                   "font-size=\"16\" font-weight=\"bold\"");
  svg += legend_and_ticks(chart, layout);
  svg += stacked_bars(chart, layout);
  svg += share_line(chart, layout);
  // The frame comes after the bars and the grid lines, so that neither covers it.
  svg += svg_rect(layout.left, TOP, layout.plot_w, PLOT_HEIGHT, "fill=\"none\" stroke=\"black\"");
  svg += svg_turned_label(layout.left - 8 - layout.tick_width - 12, TOP + PLOT_HEIGHT / 2, -90,
                          "middle", chart.y_label);
  svg += svg_turned_label(layout.width - 18, TOP + PLOT_HEIGHT / 2, 90, "middle",
                          "Cumulative share of the total");
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
