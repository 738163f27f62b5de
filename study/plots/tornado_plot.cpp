/*
 * Lays the chart out first and then draws it into one growing string. The footnote and bar counts
 * give the height, the widest label and figure give the margins, and the values give the axis
 * range. The function px then turns a value into an x for the grid, the bars and the base line.
 * SVG paints later elements over earlier ones, so the order of the appends matters: grid, bars,
 * base line, frame.
 */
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

// The two ends may come in either order, since a move can lower or raise the rate; an SVG
// rectangle needs its left edge and a width that is not negative.
std::string bar(double x1, double x2, double y, double height, const char* colour) {
  const double left = std::min(x1, x2);
  const double width = std::max(std::fabs(x2 - x1), 1.0);  // a bar of no effect stays visible
  return "<rect x=\"" + svg_coordinate(left) + "\" y=\"" + svg_coordinate(y) + "\" width=\"" +
         svg_coordinate(width) + "\" height=\"" + svg_coordinate(height) + "\" fill=\"" + colour +
         "\"/>\n";
}

}  // namespace

std::string render_tornado(const TornadoData& chart) {
  // An empty chart still gets the room of one row: 1 * 38 + 12 = 50. Three bars take 3 * 38 + 12 =
  // 126.
  const double plot_h =
      std::max(1.0, static_cast<double>(chart.bars.size())) * (BAR_HEIGHT + BAR_GAP) + BAR_GAP;
  // The bits of all bars are joined, so the footnotes are asked for once for the whole chart,
  // before the height is fixed.
  unsigned warnings_seen = 0;
  for (const auto& b : chart.bars) warnings_seen |= b.warnings;
  const std::string notes = warning_footnotes(warnings_seen);
  const size_t note_lines = static_cast<size_t>(std::count(notes.begin(), notes.end(), '\n'));
  // BOTTOM holds the tick figures and the axis label, and each note adds 18. With one note the
  // drawing ends 88 below the plot, and the note's baseline is at 75.
  const double height = TOP + plot_h + BOTTOM + static_cast<double>(note_lines) * 18;
  // The field labels left of the plot, as wide as the widest; the figures at
  // the bars' ends may stand beyond the frame.
  double label_width = 0;
  double end_width = 0;
  for (const auto& b : chart.bars) {
    label_width =
        std::max(label_width, text_width(b.label + " " + warning_marks(b.warnings), FONT));
    end_width = std::max({end_width, text_width(b.down_text, 11), text_width(b.up_text, 11)});
  }
  // From the left edge: a margin of 12, the labels, a gap of 10, then room for a figure that
  // stands left of the frame.
  const double left = 12 + label_width + 10 + end_width;
  const double right = end_width + 20;
  // A chart narrower than MIN_WIDTH is widened, and plot_w takes up the difference: with left 200
  // and right 60 the sum is 820, so the plot grows from 560 to 640.
  double width = std::max(MIN_WIDTH, left + PLOT_WIDTH + right);
  width = std::max(width, text_width(chart.title, 16, true) + 24);
  // Starting both ends at the base keeps the base line within the range even when every bar
  // failed. Values that are not finite are passed over, as they would spoil the scale.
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
  // For values from 2 to 4 the pad is 0.3, so ticks are asked for from 1.7 to 4.3. When all values
  // are equal, the floor of 0.001 still leaves a range that is not empty. The lower end is held at
  // 0.
  const std::vector<double> ticks = nice_ticks(std::max(0.0, low - pad), high + pad);
  const double x0 = ticks.front();
  const double x1 = ticks.back();
  const double plot_w = width - left - right;
  // The first tick falls on the left side of the frame and the last on the right. The division
  // needs those two ticks to differ.
  auto px = [&](double v) { return left + (v - x0) / (x1 - x0) * plot_w; };

  std::string svg = svg_document_start(width, height);
  svg += svg_label(width / 2, 28, "middle", chart.title, "font-size=\"16\" font-weight=\"bold\"");
  // Legend.
  svg += "<rect x=\"" + svg_coordinate(left) + "\" y=\"44\" width=\"14\" height=\"14\" fill=\"" +
         DOWN_COLOUR + "\"/>\n";
  const std::string down_legend = "field moved " + chart.down_name;
  svg += svg_label(left + 20, 56, "start", down_legend);
  // The second colour square starts 30 beyond the measured end of the first legend text, so a long
  // down_name pushes it right.
  const double up_x = left + 20 + text_width(down_legend, FONT) + 30;
  svg += "<rect x=\"" + svg_coordinate(up_x) + "\" y=\"44\" width=\"14\" height=\"14\" fill=\"" +
         UP_COLOUR + "\"/>\n";
  svg += svg_label(up_x + 20, 56, "start", "field moved " + chart.up_name);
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
    svg += svg_label(12 + label_width, y + BAR_HEIGHT / 2 + 5, "end",
                     b.label + (b.warnings != 0 ? " " + warning_marks(b.warnings) : ""));
    // One failed end is enough to replace both halves of the bar with the message. The row keeps
    // its place, because y comes from the index.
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
      // The side of the figure follows the value and not the direction of the move, since moving a
      // field down may raise the rate. A value equal to the base counts as rightwards.
      const bool rightwards = value >= chart.base;
      svg += svg_label(px(value) + (rightwards ? 6 : -6), top + half - 2,
                       rightwards ? "start" : "end", *ends[k].second, "font-size=\"11\"");
    }
  }
  // The line as the file holds it.
  const std::string bx = svg_coordinate(px(chart.base));
  // Drawn after the bars so that it stays visible over their inner ends; it rises 6 above the
  // frame towards its label.
  svg += "<line x1=\"" + bx + "\" y1=\"" + svg_coordinate(TOP - 6) + "\" x2=\"" + bx + "\" y2=\"" +
         svg_coordinate(TOP + plot_h) + "\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  const std::string base_label = "as the file holds it: " + chart.base_text;
  const double base_half = text_width(base_label, 12) / 2;
  // The label is centred on the base line but kept 12 from both edges: at a half width of 80 its
  // centre is at least 92. std::clamp needs its lower bound not above its upper, which holds while
  // the label is at most width - 24 wide.
  svg += svg_label(std::clamp(px(chart.base), base_half + 12, width - base_half - 12), TOP - 10,
                   "middle", base_label, "font-size=\"12\"");
  svg += "<rect x=\"" + svg_coordinate(left) + "\" y=\"" + svg_coordinate(TOP) + "\" width=\"" +
         svg_coordinate(plot_w) + "\" height=\"" + svg_coordinate(plot_h) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += svg_label(left + plot_w / 2, TOP + plot_h + 45, "middle", chart.x_label);
  // What the marks of a field say: a move computed with a warning.
  double note_y = TOP + plot_h + 75;
  size_t start = 0;
  // Each line ended by a newline gives one note, the same count that set the height. Only the text
  // before the colon is kept, and the loop's own ending follows it.
  for (size_t end = notes.find('\n'); end != std::string::npos; end = notes.find('\n', start)) {
    const std::string note = notes.substr(start, notes.find(':', start) - start);
    svg += svg_label(12, note_y, "start", note + ": computed with a warning", "font-size=\"12\"");
    note_y += 18;
    start = end + 1;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
