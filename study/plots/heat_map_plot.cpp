#include "study/plots/heat_map_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "study/lines/line_warnings.h"
#include "study/output/rate_text.h"
#include "study/plots/svg_plot.h"
#include "study/plots/svg_writer.h"
#include "study/plots/text_width.h"
#include "study/questions/rate_choice.h"

namespace taven::study {

namespace {

constexpr double PLOT_WIDTH = 570;
constexpr double MIN_HEIGHT = 620;
constexpr double FONT = 13;
constexpr double TOP = 60;
constexpr double BOTTOM = 80;
constexpr double BAR_WIDTH = 22;
constexpr size_t MOST_AXIS_LABELS = 15;

struct Rgb {
  double r, g, b;
};

// A sequential scale: low rates light, high rates dark.
constexpr std::array<Rgb, 7> SCALE = {{{255, 255, 204},
                                       {255, 237, 160},
                                       {254, 178, 76},
                                       {253, 141, 60},
                                       {240, 59, 32},
                                       {189, 0, 38},
                                       {103, 0, 13}}};

std::string hex_colour(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c.r)),
                static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)));
  return buf;
}

std::string rect(double x, double y, double w, double h, const std::string& attributes) {
  return "<rect x=\"" + svg_coordinate(x) + "\" y=\"" + svg_coordinate(y) + "\" width=\"" +
         svg_coordinate(w) + "\" height=\"" + svg_coordinate(h) + "\" " + attributes + "/>\n";
}

std::string segment(double x1, double y1, double x2, double y2, const std::string& attributes) {
  return "<line x1=\"" + svg_coordinate(x1) + "\" y1=\"" + svg_coordinate(y1) + "\" x2=\"" +
         svg_coordinate(x2) + "\" y2=\"" + svg_coordinate(y2) + "\" " + attributes + "/>\n";
}

// Every k-th value gets a label, so that at most MOST_AXIS_LABELS show.
size_t label_stride(size_t count) {
  return count <= MOST_AXIS_LABELS ? 1 : (count + MOST_AXIS_LABELS - 1) / MOST_AXIS_LABELS;
}

// A cell computed with a warning: an orange triangle in its top right corner.
std::string warning_corner(double x, double y, double width) {
  const double size = std::min(10.0, width / 3);
  return "<path d=\"M" + svg_coordinate(x + width - size) + "," + svg_coordinate(y) + " L" +
         svg_coordinate(x + width) + "," + svg_coordinate(y) + " L" + svg_coordinate(x + width) +
         "," + svg_coordinate(y + size) + " Z\" fill=\"#e67e22\"/>\n";
}

}  // namespace

std::string heat_colour(double share) {
  if (!std::isfinite(share)) share = 0;
  share = std::clamp(share, 0.0, 1.0);
  const double position = share * static_cast<double>(SCALE.size() - 1);
  const auto i = std::min(static_cast<size_t>(position), SCALE.size() - 2);
  const double t = position - static_cast<double>(i);
  const Rgb& a = SCALE[i];
  const Rgb& b = SCALE[i + 1];
  return hex_colour({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t});
}

std::string render_heat_map(const HeatMapData& map) {
  const size_t nx = map.x.size();
  const size_t ny = map.y.size();
  // The printed figure of each cell, NaN for a failed or missing one.
  std::vector<double> figures(nx * ny, std::numeric_limits<double>::quiet_NaN());
  for (size_t n = 0; n < figures.size() && n < map.rates.size(); ++n)
    if (!std::isnan(map.rates[n])) figures[n] = printed_value(map.rates[n]);
  const auto cell = [&](size_t ix, size_t iy) { return figures[ix * ny + iy]; };
  const auto cell_warnings = [&](size_t ix, size_t iy) -> unsigned {
    const size_t n = ix * ny + iy;
    return n < map.warnings.size() ? map.warnings[n] : 0;
  };
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double v : figures) {
    if (std::isfinite(v)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  if (!std::isfinite(low)) low = high = 0;
  const std::vector<double> ticks = nice_ticks(low, high);
  const double scale_low = ticks.front();
  const double scale_high = ticks.back();
  auto share = [&](double v) { return (v - scale_low) / (scale_high - scale_low); };
  auto meets = [&](double v) { return map.at_most && std::isfinite(v) && v <= *map.at_most; };
  bool any_meets = false;
  bool any_fails = false;
  for (double v : figures)
    if (map.at_most && std::isfinite(v)) (meets(v) ? any_meets : any_fails) = true;

  // Margins from the widths of the labels they hold.
  double y_tick_width = 0;
  for (size_t iy = 0; iy < ny; iy += label_stride(ny))
    y_tick_width = std::max(y_tick_width, text_width(svg_number(map.y[iy]), FONT));
  double scale_tick_width = 0;
  for (double t : ticks)
    scale_tick_width = std::max(scale_tick_width, text_width(svg_number(t), FONT));
  unsigned warnings_seen = 0;
  for (unsigned char w : map.warnings) warnings_seen |= w;
  std::vector<std::string> under_scale;  // the legend under the colour scale
  bool any_failed = false;
  for (double v : figures) any_failed = any_failed || !std::isfinite(v);
  if (any_failed) under_scale.emplace_back("calculation failed");
  if (warnings_seen != 0) {
    under_scale.emplace_back("computed with a warning:");
    for (const LineWarningInfo& kind : line_warning_kinds())
      if ((warnings_seen & kind.warning) != 0) under_scale.emplace_back(kind.text);
  }
  double under_width = 0;
  for (const std::string& text : under_scale)
    under_width = std::max(under_width, text_width(text, 12));
  const double y_label_x = 28;
  const double LEFT = y_label_x + FONT / 2 + 14 + y_tick_width;
  const double bar_offset = 30;
  const double value_label_x = bar_offset + BAR_WIDTH + 8 + scale_tick_width + 14 + FONT / 2;
  const double RIGHT =
      std::max(value_label_x + FONT / 2 + 10, bar_offset + BAR_WIDTH + 8 + under_width + 12);
  std::string note;
  if (map.at_most) {
    note = map.target_label;
    if (!any_meets) note += ": no cell meets it";
    if (!any_fails) note += ": every cell meets it";
  }
  const double WIDTH =
      std::max({LEFT + PLOT_WIDTH + RIGHT, text_width(map.title, 16, true) + 24,
                LEFT + 30 + text_width(note, 12) + 12, text_width(map.x_label, FONT) + 24});
  const double plot_w = WIDTH - LEFT - RIGHT;
  const double plot_h = MIN_HEIGHT - TOP - BOTTOM;
  // Taller when the legend under the colour scale needs it.
  const double HEIGHT =
      std::max(MIN_HEIGHT, TOP + plot_h + 16 + 16 * static_cast<double>(under_scale.size()) + 8);
  const double cell_w = nx == 0 ? plot_w : plot_w / static_cast<double>(nx);
  const double cell_h = ny == 0 ? plot_h : plot_h / static_cast<double>(ny);
  auto cell_x = [&](size_t ix) { return LEFT + static_cast<double>(ix) * cell_w; };
  // The first value of the second field at the bottom.
  auto cell_y = [&](size_t iy) { return TOP + plot_h - static_cast<double>(iy + 1) * cell_h; };

  std::string svg = svg_document_start(WIDTH, HEIGHT);
  svg += svg_label(WIDTH / 2, 30, "middle", map.title, "font-size=\"16\" font-weight=\"bold\"");
  // The cells, with their printed figure where it fits.
  const bool texts_fit = cell_w >= 44 && cell_h >= 16;
  for (size_t ix = 0; ix < nx; ++ix) {
    for (size_t iy = 0; iy < ny; ++iy) {
      const double v = cell(ix, iy);
      const bool failed = !std::isfinite(v);
      svg += rect(cell_x(ix), cell_y(iy), cell_w, cell_h,
                  "fill=\"" + (failed ? std::string("#bdbdbd") : heat_colour(share(v))) +
                      "\" stroke=\"white\" stroke-width=\"0.5\"");
      if (cell_warnings(ix, iy) != 0) svg += warning_corner(cell_x(ix), cell_y(iy), cell_w);
      if (!texts_fit) continue;
      const std::string text = failed ? "failed" : printed_rate(map.rates[ix * ny + iy]);
      const bool dark = !failed && share(v) > 0.55;
      svg += svg_label(cell_x(ix) + cell_w / 2, cell_y(iy) + cell_h / 2 + 4, "middle", text,
                       std::string("font-size=\"11\" fill=\"") + (dark ? "white" : "black") + "\"");
    }
  }
  // The target contour: the edges between a cell that meets and one that
  // does not.
  const std::string contour = "stroke=\"black\" stroke-width=\"3\" stroke-linecap=\"round\"";
  if (map.at_most) {
    for (size_t ix = 0; ix < nx; ++ix) {
      for (size_t iy = 0; iy < ny; ++iy) {
        const double v = cell(ix, iy);
        if (!std::isfinite(v)) continue;
        if (ix + 1 < nx && std::isfinite(cell(ix + 1, iy)) && meets(v) != meets(cell(ix + 1, iy)))
          svg += segment(cell_x(ix + 1), cell_y(iy), cell_x(ix + 1), cell_y(iy) + cell_h, contour);
        if (iy + 1 < ny && std::isfinite(cell(ix, iy + 1)) && meets(v) != meets(cell(ix, iy + 1)))
          svg += segment(cell_x(ix), cell_y(iy), cell_x(ix) + cell_w, cell_y(iy), contour);
      }
    }
  }
  svg += rect(LEFT, TOP, plot_w, plot_h, "fill=\"none\" stroke=\"black\"");
  // Axes: the values at the cell centres.
  for (size_t ix = 0; ix < nx; ix += label_stride(nx)) {
    const double x = cell_x(ix) + cell_w / 2;
    svg += segment(x, TOP + plot_h, x, TOP + plot_h + 5, "stroke=\"black\"");
    svg += svg_label(x, TOP + plot_h + 20, "middle", svg_number(map.x[ix]));
  }
  for (size_t iy = 0; iy < ny; iy += label_stride(ny)) {
    const double y = cell_y(iy) + cell_h / 2;
    svg += segment(LEFT - 5, y, LEFT, y, "stroke=\"black\"");
    svg += svg_label(LEFT - 8, y + 4, "end", svg_number(map.y[iy]));
  }
  svg += svg_label(LEFT + plot_w / 2, TOP + plot_h + BOTTOM - 30, "middle", map.x_label);
  svg += "<text transform=\"translate(" + svg_coordinate(y_label_x) + "," +
         svg_coordinate(TOP + plot_h / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
         svg_escape(map.y_label) + "</text>\n";
  // The colour scale with its values.
  const double bar_x = LEFT + plot_w + bar_offset;
  svg += "<defs><linearGradient id=\"scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
  for (int i = 0; i <= 20; ++i) {
    const double s = i / 20.0;
    svg += "<stop offset=\"" + svg_number(s) + "\" stop-color=\"" + heat_colour(s) + "\"/>";
  }
  svg += "</linearGradient></defs>\n";
  svg += rect(bar_x, TOP, BAR_WIDTH, plot_h, "fill=\"url(#scale)\" stroke=\"black\"");
  for (double t : ticks) {
    const double y = TOP + plot_h - share(t) * plot_h;
    svg += segment(bar_x + BAR_WIDTH, y, bar_x + BAR_WIDTH + 5, y, "stroke=\"black\"");
    svg += svg_label(bar_x + BAR_WIDTH + 8, y + 4, "start", svg_number(t));
  }
  svg += "<text transform=\"translate(" + svg_coordinate(LEFT + plot_w + value_label_x) + "," +
         svg_coordinate(TOP + plot_h / 2) + ") rotate(90)\" text-anchor=\"middle\">" +
         svg_escape(map.value_label) + "</text>\n";
  // What the heavy line means, between title and map.
  const double note_y = TOP - 10;
  if (map.at_most) {
    svg += segment(LEFT, note_y - 4, LEFT + 24, note_y - 4, contour);
    svg += svg_label(LEFT + 30, note_y, "start", note, "font-size=\"12\"");
  }
  // Under the colour scale: the grey of a failed cell, the mark of a cell
  // computed with a warning.
  double legend_y = TOP + plot_h + 16;
  for (const std::string& text : under_scale) {
    if (text == "calculation failed") {
      svg += rect(bar_x, legend_y, BAR_WIDTH, 12, "fill=\"#bdbdbd\"");
    } else if (text == "computed with a warning:") {
      svg += warning_corner(bar_x, legend_y, BAR_WIDTH);
    }
    svg += svg_label(bar_x + BAR_WIDTH + 8, legend_y + 11, "start", text, "font-size=\"12\"");
    legend_y += 16;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
