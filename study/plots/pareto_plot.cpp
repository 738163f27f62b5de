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
constexpr double SLOT = 34;            // the room of one bar, where the plot is not too wide
constexpr double LEAST_LABELLED = 14;  // narrower slots go without their labels
constexpr const char* LOWER_COLOUR = "#c0392b";
constexpr const char* UPPER_COLOUR = "#1e8449";
constexpr const char* SHARE_COLOUR = "#1f3a93";

std::string rect(double x, double y, double width, double height, const std::string& fill) {
  return "<rect x=\"" + svg_coordinate(x) + "\" y=\"" + svg_coordinate(y) + "\" width=\"" +
         svg_coordinate(width) + "\" height=\"" + svg_coordinate(height) + "\" fill=\"" + fill +
         "\"/>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& attributes) {
  return "<line x1=\"" + svg_coordinate(x1) + "\" y1=\"" + svg_coordinate(y1) + "\" x2=\"" +
         svg_coordinate(x2) + "\" y2=\"" + svg_coordinate(y2) + "\" " + attributes + "/>\n";
}

}  // namespace

std::string render_pareto(const ParetoData& chart) {
  const size_t n = chart.bars.size();
  double high = 0;
  for (const ParetoBar& bar : chart.bars)
    high = std::max(high, std::max(0.0, bar.lower) + std::max(0.0, bar.upper));
  const std::vector<double> ticks = nice_ticks(0, high > 0 ? high : 1);
  const double y_top = ticks.back();

  const double plot_w = std::clamp(static_cast<double>(n) * SLOT, MIN_PLOT_WIDTH, MAX_PLOT_WIDTH);
  const double slot = n > 0 ? plot_w / static_cast<double>(n) : plot_w;
  const bool labelled = slot >= LEAST_LABELLED;
  double tick_width = 0;
  for (double t : ticks) tick_width = std::max(tick_width, text_width(svg_number(t), FONT));
  // The labels under the bars, turned 45 degrees: as deep as the widest.
  double label_width = 0;
  if (labelled)
    for (const ParetoBar& bar : chart.bars)
      label_width = std::max(label_width, text_width(bar.label, LABEL_FONT));
  // The margin left of the plot: the axis label and the ticks, or the
  // labels of the first bars, which slant down to the left of them.
  double left = 8 + FONT + 12 + tick_width + 8;
  if (labelled)
    for (size_t i = 0; i < n; ++i)
      left =
          std::max(left, 12 + 0.7072 * (text_width(chart.bars[i].label, LABEL_FONT) + LABEL_FONT) -
                             (static_cast<double>(i) + 0.5) * slot);
  const double right = 8 + text_width("100%", FONT) + 12 + FONT + 8;
  const double bottom = 30 + label_width * 0.7072 + 20;
  const double width = std::max(left + plot_w + right, text_width(chart.title, 16, true) + 24);
  const double height = TOP + PLOT_HEIGHT + bottom;
  const auto py = [&](double value) { return TOP + PLOT_HEIGHT - value / y_top * PLOT_HEIGHT; };
  const auto share_y = [&](double percent) {
    return TOP + PLOT_HEIGHT - percent / 100 * PLOT_HEIGHT;
  };

  std::string svg = svg_document_start(width, height);
  svg += svg_label(width / 2, 28, "middle", chart.title, "font-size=\"16\" font-weight=\"bold\"");
  // Legend: the two parts and the cumulative share.
  double lx = left;
  for (const auto& [colour, name] :
       {std::pair<const char*, const std::string*>{LOWER_COLOUR, &chart.lower_name},
        {UPPER_COLOUR, &chart.upper_name}}) {
    svg += rect(lx, 44, 14, 14, colour);
    svg += svg_label(lx + 20, 56, "start", *name);
    lx += 20 + text_width(*name, FONT) + 30;
  }
  svg +=
      line(lx, 51, lx + 24, 51, std::string("stroke=\"") + SHARE_COLOUR + "\" stroke-width=\"2\"");
  svg += svg_label(lx + 30, 56, "start", "cumulative share (right axis)");
  // Grid and both axes' ticks.
  for (double t : ticks) {
    svg += line(left, py(t), left + plot_w, py(t), "stroke=\"#e0e0e0\"");
    svg += svg_label(left - 8, py(t) + 4, "end", svg_number(t));
  }
  for (int percent = 0; percent <= 100; percent += 20)
    svg +=
        svg_label(left + plot_w + 8, share_y(percent) + 4, "start", std::to_string(percent) + "%");
  // The bars, each part from where the one below it ends.
  for (size_t i = 0; i < n; ++i) {
    const ParetoBar& bar = chart.bars[i];
    const double x = left + static_cast<double>(i) * slot + slot * 0.15;
    const double bar_w = std::max(slot * 0.7, 0.5);
    const double lower = std::max(0.0, bar.lower);
    const double upper = std::max(0.0, bar.upper);
    svg += rect(x, py(lower), bar_w, py(0) - py(lower), LOWER_COLOUR);
    svg += rect(x, py(lower + upper), bar_w, py(lower) - py(lower + upper), UPPER_COLOUR);
    if (labelled) {
      const double lx_bar = x + bar_w / 2;
      const double ly = TOP + PLOT_HEIGHT + 14;
      svg += "<text transform=\"translate(" + svg_coordinate(lx_bar) + "," + svg_coordinate(ly) +
             ") rotate(-45)\" text-anchor=\"end\" font-size=\"11\">" + svg_escape(bar.label) +
             "</text>\n";
    }
  }
  // The cumulative share through the middle of each bar.
  std::string path;
  for (size_t i = 0; i < n; ++i) {
    const double x = left + (static_cast<double>(i) + 0.5) * slot;
    const double y = share_y(std::clamp(chart.bars[i].cumulative_share, 0.0, 100.0));
    path += (i == 0 ? "M" : " L") + svg_coordinate(x) + "," + svg_coordinate(y);
    if (labelled)
      svg += "<circle cx=\"" + svg_coordinate(x) + "\" cy=\"" + svg_coordinate(y) +
             "\" r=\"3\" fill=\"" + SHARE_COLOUR + "\"/>\n";
  }
  if (!path.empty())
    svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + SHARE_COLOUR +
           "\" stroke-width=\"2\"/>\n";
  svg += "<rect x=\"" + svg_coordinate(left) + "\" y=\"" + svg_coordinate(TOP) + "\" width=\"" +
         svg_coordinate(plot_w) + "\" height=\"" + svg_coordinate(PLOT_HEIGHT) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += "<text transform=\"translate(" + svg_coordinate(left - 8 - tick_width - 12) + "," +
         svg_coordinate(TOP + PLOT_HEIGHT / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
         svg_escape(chart.y_label) + "</text>\n";
  svg += "<text transform=\"translate(" + svg_coordinate(width - 18) + "," +
         svg_coordinate(TOP + PLOT_HEIGHT / 2) + ") rotate(90)\" text-anchor=\"middle\">" +
         svg_escape("Cumulative share of the total") + "</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
