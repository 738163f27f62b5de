#include "study/plots/tornado_plot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "study/lines/line_warnings.h"
#include "study/plots/svg_plot.h"
#include "study/plots/svg_writer.h"
#include "study/plots/text_width.h"

namespace taven::study {

namespace {

constexpr double MIN_WIDTH = 900;
constexpr double PLOT_WIDTH = 560;
constexpr double FONT = 13;
constexpr double TOP = 90;
constexpr double BOTTOM = 70;
constexpr double BAR_HEIGHT = 26;
constexpr double BAR_GAP = 12;
constexpr const char* DOWN_COLOUR = "#2471a3";
constexpr const char* UP_COLOUR = "#c0392b";

std::string bar(double x1, double x2, double y, double height, const char* colour) {
  const double left = std::min(x1, x2);
  const double width = std::max(std::fabs(x2 - x1), 1.0);  // a bar of no effect stays visible
  return svg_rect(left, y, width, height, std::string("fill=\"") + colour + "\"");
}

// A legend's swatch, at whole pixels as the chart has always drawn them.
std::string swatch(double x, const char* colour) {
  return svg_element("rect", "x=\"" + svg_coordinate(x) +
                                 "\" y=\"44\" width=\"14\" height=\"14\" fill=\"" + colour + "\"");
}

// Where the chart stands: the field labels and the figures at the bars' ends
// left of the plot, the scale from the lowest to the highest rate.
struct TornadoLayout {
  double width = 0;
  double height = 0;
  double label_width = 0;  // the widest field label
  double left = 0;
  double plot_w = 0;
  double plot_h = 0;
  std::vector<double> ticks;
  double px(double v) const {
    return left + (v - ticks.front()) / (ticks.back() - ticks.front()) * plot_w;
  }
};

TornadoLayout tornado_layout(const TornadoData& chart, size_t note_lines) {
  TornadoLayout layout;
  layout.plot_h =
      std::max(1.0, static_cast<double>(chart.bars.size())) * (BAR_HEIGHT + BAR_GAP) + BAR_GAP;
  layout.height = TOP + layout.plot_h + BOTTOM + static_cast<double>(note_lines) * 18;
  // The field labels left of the plot, as wide as the widest; the figures at
  // the bars' ends may stand beyond the frame.
  double end_width = 0;
  for (const auto& b : chart.bars) {
    layout.label_width =
        std::max(layout.label_width, text_width(b.label + " " + warning_marks(b.warnings), FONT));
    end_width = std::max({end_width, text_width(b.down_text, 11), text_width(b.up_text, 11)});
  }
  layout.left = 12 + layout.label_width + 10 + end_width;
  const double right = end_width + 20;
  layout.width = std::max(MIN_WIDTH, layout.left + PLOT_WIDTH + right);
  layout.width = std::max(layout.width, text_width(chart.title, 16, true) + 24);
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
  layout.ticks = nice_ticks(std::max(0.0, low - pad), high + pad);
  layout.plot_w = layout.width - layout.left - right;
  return layout;
}

// The two colours' legend and the grid with its ticks.
std::string legend_and_grid(const TornadoData& chart, const TornadoLayout& layout) {
  std::string svg = swatch(layout.left, DOWN_COLOUR);
  const std::string down_legend = "field moved " + chart.down_name;
  svg += svg_label(layout.left + 20, 56, "start", down_legend);
  const double up_x = layout.left + 20 + text_width(down_legend, FONT) + 30;
  svg += swatch(up_x, UP_COLOUR);
  svg += svg_label(up_x + 20, 56, "start", "field moved " + chart.up_name);
  for (double t : layout.ticks) {
    svg += svg_line(layout.px(t), TOP, layout.px(t), TOP + layout.plot_h, "stroke=\"#e0e0e0\"");
    svg += svg_label(layout.px(t), TOP + layout.plot_h + 20, "middle", svg_number(t));
  }
  return svg;
}

// Each field's row: its label, and the move down in the upper half of the
// row, the move up in the lower half, each with its figure beyond its end.
std::string field_bars(const TornadoData& chart, const TornadoLayout& layout) {
  std::string svg;
  for (size_t i = 0; i < chart.bars.size(); ++i) {
    const TornadoBar& b = chart.bars[i];
    const double y = TOP + BAR_GAP + static_cast<double>(i) * (BAR_HEIGHT + BAR_GAP);
    svg += svg_label(12 + layout.label_width, y + BAR_HEIGHT / 2 + 5, "end",
                     b.label + (b.warnings != 0 ? " " + warning_marks(b.warnings) : ""));
    const bool failed = !std::isfinite(b.down) || !std::isfinite(b.up);
    if (failed) {
      svg += svg_label(layout.px(chart.base) + 8, y + BAR_HEIGHT / 2 + 5, "start",
                       "calculation failed", "fill=\"#7f7f7f\"");
      continue;
    }
    const double half = BAR_HEIGHT / 2;
    const std::pair<double, const std::string*> ends[] = {{b.down, &b.down_text},
                                                          {b.up, &b.up_text}};
    for (int k = 0; k < 2; ++k) {
      const double value = ends[k].first;
      const double top = y + half * k;
      svg +=
          bar(layout.px(chart.base), layout.px(value), top, half, k == 0 ? DOWN_COLOUR : UP_COLOUR);
      const bool rightwards = value >= chart.base;
      svg += svg_label(layout.px(value) + (rightwards ? 6 : -6), top + half - 2,
                       rightwards ? "start" : "end", *ends[k].second, "font-size=\"11\"");
    }
  }
  return svg;
}

// The line as the file holds it, with its figure above the frame.
std::string base_line(const TornadoData& chart, const TornadoLayout& layout) {
  const double x = layout.px(chart.base);
  std::string svg =
      svg_line(x, TOP - 6, x, TOP + layout.plot_h, "stroke=\"black\" stroke-width=\"1.5\"");
  const std::string base_label = "as the file holds it: " + chart.base_text;
  const double base_half = text_width(base_label, 12) / 2;
  svg += svg_label(std::clamp(x, base_half + 12, layout.width - base_half - 12), TOP - 10, "middle",
                   base_label, "font-size=\"12\"");
  return svg;
}

// What the marks of a field say: a move computed with a warning.
std::string warning_notes(const std::string& notes, const TornadoLayout& layout) {
  std::string svg;
  double note_y = TOP + layout.plot_h + 75;
  size_t start = 0;
  for (size_t end = notes.find('\n'); end != std::string::npos; end = notes.find('\n', start)) {
    const std::string note = notes.substr(start, notes.find(':', start) - start);
    svg += svg_label(12, note_y, "start", note + ": computed with a warning", "font-size=\"12\"");
    note_y += 18;
    start = end + 1;
  }
  return svg;
}

}  // namespace

std::string render_tornado(const TornadoData& chart) {
  unsigned warnings_seen = 0;
  for (const auto& b : chart.bars) warnings_seen |= b.warnings;
  const std::string notes = warning_footnotes(warnings_seen);
  const auto note_lines = static_cast<size_t>(std::count(notes.begin(), notes.end(), '\n'));
  const TornadoLayout layout = tornado_layout(chart, note_lines);

  std::string svg = svg_document_start(layout.width, layout.height);
  svg += svg_label(layout.width / 2, 28, "middle", chart.title,
                   "font-size=\"16\" font-weight=\"bold\"");
  svg += legend_and_grid(chart, layout);
  svg += field_bars(chart, layout);
  svg += base_line(chart, layout);
  svg += svg_rect(layout.left, TOP, layout.plot_w, layout.plot_h, "fill=\"none\" stroke=\"black\"");
  svg +=
      svg_label(layout.left + layout.plot_w / 2, TOP + layout.plot_h + 45, "middle", chart.x_label);
  svg += warning_notes(notes, layout);
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
