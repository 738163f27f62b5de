/*
 * Lays out a line chart and returns it as one SVG string. render_svg_plot first finds the data's
 * ranges and rounds them out with nice_ticks, then gathers the legend, sizes the margins from
 * estimated text widths, and only then writes elements. That order matters, because the coordinate
 * mappings depend on the margins, and the margins on the tick labels and legend texts. Elements
 * are painted in the order they are appended, so later ones cover earlier ones.
 */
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

// The attributes go in unescaped, so callers pass finished SVG text.
std::string line(double x1, double y1, double x2, double y2, const std::string& attributes) {
  return "<line x1=\"" + svg_coordinate(x1) + "\" y1=\"" + svg_coordinate(y1) + "\" x2=\"" +
         svg_coordinate(x2) + "\" y2=\"" + svg_coordinate(y2) + "\" " + attributes + "/>\n";
}

// A cross, the mark of a value whose calculation failed.
std::string cross(double x, double y) {
  const std::string pen = std::string("stroke=\"") + FAILED_COLOUR + "\" stroke-width=\"2\"";
  return line(x - 4, y - 4, x + 4, y + 4, pen) + line(x - 4, y + 4, x + 4, y - 4, pen);
}

std::string ring(double x, double y) {
  return "<circle cx=\"" + svg_coordinate(x) + "\" cy=\"" + svg_coordinate(y) +
         "\" r=\"6.5\" fill=\"none\" stroke=\"" + WARNING_COLOUR + "\" stroke-width=\"2\"/>\n";
}

std::string diamond(double x, double y) {
  return "<path d=\"M" + svg_coordinate(x) + "," + svg_coordinate(y - 7) + " L" +
         svg_coordinate(x + 7) + "," + svg_coordinate(y) + " L" + svg_coordinate(x) + "," +
         svg_coordinate(y + 7) + " L" + svg_coordinate(x - 7) + "," + svg_coordinate(y) +
         " Z\" fill=\"black\"/>\n";
}

}  // namespace

std::string render_svg_plot(const PlotData& plot) {
  double x_low = std::numeric_limits<double>::infinity();
  double x_high = -x_low;
  for (double x : plot.x) {
    x_low = std::min(x_low, x);
    x_high = std::max(x_high, x);
  }
  // Starting at 0 keeps zero on the rate axis; only negative values or a negative target lower it.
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
  // The target widens the range too, so its dashed line falls inside the plot area even when every
  // rate is far from it.
  if (plot.target && std::isfinite(*plot.target)) {
    y_low = std::min(y_low, *plot.target);
    y_high = std::max(y_high, *plot.target);
  }
  // Infinities that are left mean there were no x values, or no finite y value and no target. The
  // substitutes give nice_ticks finite input.
  if (!std::isfinite(x_low)) x_low = x_high = 0;
  if (!std::isfinite(y_high)) y_high = 1;
  const std::vector<double> x_ticks = nice_ticks(x_low, x_high);
  const std::vector<double> y_ticks = nice_ticks(y_low, y_high);
  // The axes run between the outermost ticks, not the data's ends. nice_ticks returns rising
  // values, so px and py have no zero divisor.
  const double x0 = x_ticks.front();
  const double x1 = x_ticks.back();
  const double y0 = y_ticks.front();
  const double y1 = y_ticks.back();

  // The values whose calculation failed, and the warnings of those that
  // carry one.
  std::vector<bool> failed(plot.x.size(), !plot.series.empty());
  // One finite value in any series clears the position. With NaN in one series and 3.1 in another
  // at the same x, the first just has a gap and no cross is drawn.
  for (const auto& s : plot.series)
    for (size_t i = 0; i < plot.x.size() && i < s.values.size(); ++i)
      if (std::isfinite(s.values[i])) failed[i] = false;
  const bool any_failed = std::find(failed.begin(), failed.end(), true) != failed.end();
  // The bits of all x values are merged, so each kind of warning is explained once in the legend
  // however many points carry it.
  unsigned warnings_seen = 0;
  for (unsigned w : plot.warned) warnings_seen |= w;

  // The legend's entries: a sample mark and a text each.
  enum class Sample { series, target, warning, failure, crossing, note };
  struct LegendEntry {
    Sample sample;
    std::string colour;
    std::string text;
  };
  std::vector<LegendEntry> legend;
  for (const auto& s : plot.series) legend.push_back({Sample::series, s.colour, s.name});
  if (plot.target && std::isfinite(*plot.target))
    legend.push_back({Sample::target, "", plot.target_label});
  if (!plot.marks.empty()) legend.push_back({Sample::crossing, "", "where the target is crossed"});
  if (any_failed) legend.push_back({Sample::failure, "", "calculation failed"});
  if (warnings_seen != 0) {
    legend.push_back({Sample::warning, "", "computed with a warning:"});
    for (const LineWarningInfo& kind : line_warning_kinds())
      if ((warnings_seen & kind.warning) != 0)
        legend.push_back({Sample::note, "", std::string(kind.text)});
  }

  // Margins from the widths of what they hold.
  double tick_width = 0;
  // Measured on the same svg_number text that is drawn later.
  for (double t : y_ticks) tick_width = std::max(tick_width, text_width(svg_number(t), FONT));
  double legend_width = 0;
  for (const LegendEntry& e : legend)
    legend_width = std::max(legend_width, text_width(e.text, FONT));
  const double y_label_x = 8 + FONT / 2;
  // With tick labels 24 wide this is 14.5 + 6.5 + 12 + 24 = 57.
  const double left = y_label_x + FONT / 2 + 12 + tick_width;
  // The parts are the gap before the legend, the room for the sample mark, the text and an outer
  // margin. The first two must agree with the offsets used when the legend is drawn.
  const double right = 20 + 30 + legend_width + 12;
  const double top = 50;
  const double bottom = 70;
  const double plot_w = 520;
  const double title_width = text_width(plot.title, 16, true);
  // A long title or x-axis label widens the document, not the plot area.
  const double width =
      std::max({left + plot_w + right, title_width + 24, text_width(plot.x_label, FONT) + 24});
  // The plot area may not be shorter than the y-axis label or the legend.
  const double plot_h = std::max({380.0, text_width(plot.y_label, FONT) + 12,
                                  static_cast<double>(legend.size()) * LEGEND_LINE + 10});
  const double height = top + plot_h + bottom;
  // SVG's y grows downwards, so py subtracts from the foot of the plot. On an axis of 0 to 8 with
  // a height of 380, a rate of 2 lies at 50 + 380 - 95 = 335.
  auto px = [&](double x) { return left + (x - x0) / (x1 - x0) * plot_w; };
  auto py = [&](double y) { return top + plot_h - (y - y0) / (y1 - y0) * plot_h; };

  std::string svg = svg_document_start(width, height);
  svg += svg_label(width / 2, 28, "middle", plot.title, "font-size=\"16\" font-weight=\"bold\"");
  // Grid, ticks and tick labels.
  for (double t : x_ticks) {
    svg += line(px(t), top, px(t), top + plot_h, "stroke=\"#e0e0e0\"");
    svg += svg_label(px(t), top + plot_h + 20, "middle", svg_number(t));
  }
  for (double t : y_ticks) {
    svg += line(left, py(t), left + plot_w, py(t), "stroke=\"#e0e0e0\"");
    svg += svg_label(left - 8, py(t) + 4, "end", svg_number(t));
  }
  // Axes and their labels.
  svg += "<rect x=\"" + svg_coordinate(left) + "\" y=\"" + svg_coordinate(top) + "\" width=\"" +
         svg_coordinate(plot_w) + "\" height=\"" + svg_coordinate(plot_h) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  // The x-axis label under the plot area, moved in where it is wider.
  const double x_label_half = text_width(plot.x_label, FONT) / 2;
  // std::clamp requires its lower bound not to exceed its upper one; the document width of at
  // least the label plus 24 provides for that.
  svg += svg_label(std::clamp(left + plot_w / 2, x_label_half + 12, width - x_label_half - 12),
                   height - 20, "middle", plot.x_label);
  svg += "<text transform=\"translate(" + svg_coordinate(y_label_x + FONT / 2 - 2) + "," +
         svg_coordinate(top + plot_h / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
         svg_escape(plot.y_label) + "</text>\n";
  // The series.
  for (const auto& s : plot.series) {
    // A gap lifts the pen, so the next finite value starts with M instead of L. The values 1, NaN,
    // 3 give two separate moves: both points show, with no line between them.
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
      // `warned` may be shorter than x; positions past its end have no warning.
      if (i < plot.warned.size() && plot.warned[i] != 0)
        svg += ring(px(plot.x[i]), py(s.values[i]));
    }
    // Each piece begins with a space, and substr drops the first one. The line is appended after
    // its circles and so is painted over them.
    if (!path.empty()) {
      svg += "<path d=\"" + path.substr(1) + "\" fill=\"none\" stroke=\"" + s.colour +
             "\" stroke-width=\"2\"/>\n";
    }
  }
  // A failed value: a cross at the foot of the plot, at its value.
  for (size_t i = 0; i < plot.x.size(); ++i)
    if (failed[i]) svg += cross(px(plot.x[i]), top + plot_h - 8);
  if (plot.target && std::isfinite(*plot.target)) {
    svg += line(left, py(*plot.target), left + plot_w, py(*plot.target),
                "stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
  }
  // The crossings, each with its value, inside the plot area.
  // Neighbouring crossings put their labels on opposite sides.
  for (size_t k = 0; k < plot.marks.size(); ++k) {
    const PlotMark& m = plot.marks[k];
    const double x = px(m.x);
    const double y = py(m.y);
    svg += diamond(x, y);
    const double w = text_width(m.label, 12);
    // The label starts 10 from the crossing and must stay 4 inside the frame.
    const bool fits_left = x - 10 - w >= left + 4;
    const bool fits_right = x + 10 + w <= left + plot_w - 4;
    // Even crossings prefer the left and odd ones the right. A label that fits on neither side
    // goes left.
    const bool leftwards = (k % 2 == 0 && fits_left) || !fits_right;
    // The label sits above the crossing unless that is too near the top edge. With top at 50, a
    // crossing at 70 gets its label at 92, and one at 80 gets it at 70.
    const double label_y = y - 10 < top + 14 ? y + 22 : y - 10;
    svg += svg_label(leftwards ? x - 10 : x + 10, label_y, leftwards ? "end" : "start", m.label,
                     "font-size=\"12\"");
  }
  // Legend.
  double ly = top + 10;
  const double lx = left + plot_w + 20;
  for (const LegendEntry& e : legend) {
    switch (e.sample) {
      case Sample::series:
        svg += line(lx, ly, lx + 24, ly, "stroke=\"" + e.colour + "\" stroke-width=\"2\"");
        break;
      case Sample::target:
        svg += line(lx, ly, lx + 24, ly,
                    "stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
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
      // A note has no mark of its own; it explains the warning entry above it.
      case Sample::note:
        break;
    }
    svg += svg_label(lx + 30, ly + 4, "start", e.text);
    // The first note follows its heading more closely, at 17.6 instead of 22.
    ly += e.sample == Sample::warning ? LEGEND_LINE * 0.8 : LEGEND_LINE;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
