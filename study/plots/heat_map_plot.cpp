/*
 * Draws a grid of rates as one SVG string. The stored rates are first turned into printed figures,
 * and colours, the target test and the contour work from those, so the picture agrees with the
 * numbers it shows. Legend texts and the target note are made next because the layout takes its
 * margins and size from their widths. The drawing functions then share that one read-only layout,
 * and render_heat_map joins their pieces in painting order, where later pieces cover earlier ones.
 */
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

// The least width of the map itself; heat_layout hands it more when a long title, note or axis
// label widens the document.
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

// Each channel must round to 0..255: the buffer holds exactly "#", six hex digits and the
// terminating zero, so a three-digit channel would be cut off.
std::string hex_colour(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c.r)),
                static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)));
  return buf;
}

// Every k-th value gets a label, so that at most MOST_AXIS_LABELS show.
size_t label_stride(size_t count) {
  // The division rounds up: 16 values give 30 / 15 = 2 and so 8 labels, 31 values give 45 / 15 = 3
  // and so 11. An empty axis gets 1, which keeps the stepping loops moving.
  return count <= MOST_AXIS_LABELS ? 1 : (count + MOST_AXIS_LABELS - 1) / MOST_AXIS_LABELS;
}

// A cell computed with a warning: an orange triangle in its top right corner.
std::string warning_corner(double x, double y, double width) {
  // A third of the width in narrow cells, so that the mark leaves most of the fill visible: 8 in a
  // cell 24 wide, 10 from a width of 30 up.
  const double size = std::min(10.0, width / 3);
  return svg_path("M" + svg_coordinate(x + width - size) + "," + svg_coordinate(y) + " L" +
                      svg_coordinate(x + width) + "," + svg_coordinate(y) + " L" +
                      svg_coordinate(x + width) + "," + svg_coordinate(y + size) + " Z",
                  "fill=\"#e67e22\"");
}

}  // namespace

std::string heat_colour(double share) {
  // NaN has to go before the clamp, which would pass it through to the conversion to an index
  // below.
  if (!std::isfinite(share)) share = 0;
  share = std::clamp(share, 0.0, 1.0);
  const double position = share * static_cast<double>(SCALE.size() - 1);
  // The lower of the two colours to blend. The cap keeps i + 1 inside the table: a share of 1
  // gives position 6, i = 5 and t = 1, the last colour itself. A share of 0.25 gives position 1.5,
  // i = 1 and t = 0.5, halfway between the second and third colours, #ffd076.
  const auto i = std::min(static_cast<size_t>(position), SCALE.size() - 2);
  const double t = position - static_cast<double>(i);
  const Rgb& a = SCALE[i];
  const Rgb& b = SCALE[i + 1];
  return hex_colour({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t});
}

namespace {

constexpr const char* FAILED_FILL = "#bdbdbd";
constexpr const char* CONTOUR_PEN = "stroke=\"black\" stroke-width=\"3\" stroke-linecap=\"round\"";
// This text and the next one also act as markers: scale_legend compares each legend entry with
// them to decide which sample to draw beside it.
constexpr const char* FAILED_TEXT = "calculation failed";
constexpr const char* WARNING_TEXT = "computed with a warning:";

// The printed figure of each cell, the colour scale over them and what the
// target says of them.
struct HeatCells {
  // A reference, not a copy: the map has to outlive the cells made from it.
  const HeatMapData& map;
  std::vector<double> figures;  // NaN for a failed or missing cell
  std::vector<double> ticks;    // of the colour scale
  // Unchecked, so ix and iy must lie within the two axes. The second field runs fastest: with 3
  // values in y, the cell ix = 2, iy = 1 is figure 7.
  double figure(size_t ix, size_t iy) const { return figures[ix * map.y.size() + iy]; }
  unsigned warnings(size_t ix, size_t iy) const {
    const size_t n = ix * map.y.size() + iy;
    // The warnings may be shorter than the grid; cells past their end count as computed without
    // one.
    return n < map.warnings.size() ? map.warnings[n] : 0;
  }
  // Measured between the outer ticks rather than the lowest and highest figure, so that cells and
  // colour scale agree: with ticks from 0 to 20, a figure of 5 has the share 0.25. The two outer
  // ticks must differ.
  double share(double v) const { return (v - ticks.front()) / (ticks.back() - ticks.front()); }
  // Compares the printed figure, so a cell that shows the target value itself meets it. A failed
  // cell, or any cell without a target, does not.
  bool meets(double v) const { return map.at_most && std::isfinite(v) && v <= *map.at_most; }
};

HeatCells heat_cells(const HeatMapData& map) {
  HeatCells cells{map, {}, {}};
  // The grid's size comes from the axes, not from the rates: cells without a rate keep this NaN
  // and are drawn as failed, and surplus rates are ignored.
  cells.figures.assign(map.x.size() * map.y.size(), std::numeric_limits<double>::quiet_NaN());
  for (size_t n = 0; n < cells.figures.size() && n < map.rates.size(); ++n)
    if (!std::isnan(map.rates[n])) cells.figures[n] = printed_value(map.rates[n]);
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double v : cells.figures) {
    if (std::isfinite(v)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  // With no finite figure, low is still infinity and high minus infinity; zeros give nice_ticks a
  // finite range, and the scale can still be drawn.
  if (!std::isfinite(low)) low = high = 0;
  cells.ticks = nice_ticks(low, high);
  return cells;
}

// The legend under the colour scale: the failed cell, the warned cell and
// what its warnings are.
std::vector<std::string> under_scale_legend(const HeatCells& cells) {
  // The bits of all cells are merged, so a warning is explained once however many cells carry it.
  unsigned warnings_seen = 0;
  for (unsigned char w : cells.map.warnings) warnings_seen |= w;
  std::vector<std::string> legend;
  bool any_failed = false;
  for (double v : cells.figures) any_failed = any_failed || !std::isfinite(v);
  if (any_failed) legend.emplace_back(FAILED_TEXT);
  if (warnings_seen != 0) {
    legend.emplace_back(WARNING_TEXT);
    // These follow WARNING_TEXT directly, as it ends in a colon and introduces them.
    for (const LineWarningInfo& kind : line_warning_kinds())
      if ((warnings_seen & kind.warning) != 0) legend.emplace_back(kind.text);
  }
  return legend;
}

// What the heavy line means: the target, and whether no cell or every cell
// meets it.
std::string target_note(const HeatCells& cells) {
  const HeatMapData& map = cells.map;
  if (!map.at_most) return "";
  bool any_meets = false;
  bool any_fails = false;
  // Failed cells count on neither side: with a target of 1, a grid of 0.5 and one failed cell is
  // still noted as "every cell meets it".
  for (double v : cells.figures)
    if (std::isfinite(v)) (cells.meets(v) ? any_meets : any_fails) = true;
  std::string note = map.target_label;
  if (!any_meets) note += ": no cell meets it";
  if (!any_fails) note += ": every cell meets it";
  return note;
}

// The document's size and where the map, its cells and the colour scale
// stand, the margins from the widths of the labels they hold.
struct HeatLayout {
  double width = 0;
  double height = 0;
  double left = 0;
  double plot_w = 0;
  double plot_h = 0;
  double cell_w = 0;
  double cell_h = 0;
  double y_label_x = 28;
  double bar_offset = 30;
  double value_label_x = 0;  // from the map's right edge
  double bar_x() const { return left + plot_w + bar_offset; }
  // An ix one past the last column is allowed and gives the map's right edge; target_contour asks
  // for the column after the current one.
  double cell_x(size_t ix) const { return left + static_cast<double>(ix) * cell_w; }
  // The first value of the second field at the bottom.
  double cell_y(size_t iy) const { return TOP + plot_h - static_cast<double>(iy + 1) * cell_h; }
};

// Measures the texts first, derives the left and right margins from them, then fixes the
// document's width and leaves the remainder to the map. The offsets added here have to match those
// used by map_axes, colour_scale and scale_legend, or labels would overlap or be cut off.
HeatLayout heat_layout(const HeatCells& cells, const std::vector<std::string>& under_scale,
                       const std::string& note) {
  const HeatMapData& map = cells.map;
  const size_t nx = map.x.size();
  const size_t ny = map.y.size();
  HeatLayout layout;
  double y_tick_width = 0;
  for (size_t iy = 0; iy < ny; iy += label_stride(ny))
    y_tick_width = std::max(y_tick_width, text_width(svg_number(map.y[iy]), FONT));
  double scale_tick_width = 0;
  for (double t : cells.ticks)
    scale_tick_width = std::max(scale_tick_width, text_width(svg_number(t), FONT));
  double under_width = 0;
  for (const std::string& text : under_scale)
    under_width = std::max(under_width, text_width(text, 12));
  // From the left: the centre of the turned label, half its height, a gap, then the widest tick
  // text, which map_axes ends 8 short of the map.
  layout.left = layout.y_label_x + FONT / 2 + 14 + y_tick_width;
  layout.value_label_x = layout.bar_offset + BAR_WIDTH + 8 + scale_tick_width + 14 + FONT / 2;
  // The colour scale's turned label and the legend below it share this margin, so the wider one
  // decides.
  const double right = std::max(layout.value_label_x + FONT / 2 + 10,
                                layout.bar_offset + BAR_WIDTH + 8 + under_width + 12);
  layout.width =
      std::max({layout.left + PLOT_WIDTH + right, text_width(map.title, 16, true) + 24,
                layout.left + 30 + text_width(note, 12) + 12, text_width(map.x_label, FONT) + 24});
  // What a long title or note adds to the width goes to the map, which therefore never falls below
  // PLOT_WIDTH.
  layout.plot_w = layout.width - layout.left - right;
  // 620 - 60 - 80 = 480, whatever the legend needs. Below the map the legend takes 16 per entry,
  // so the document's height, 564 + 16 per entry, passes 620 from the fourth entry on.
  layout.plot_h = MIN_HEIGHT - TOP - BOTTOM;
  // Taller when the legend under the colour scale needs it.
  layout.height = std::max(
      MIN_HEIGHT, TOP + layout.plot_h + 16 + 16 * static_cast<double>(under_scale.size()) + 8);
  // An axis without values has no cells to size; the test only avoids dividing by zero.
  layout.cell_w = nx == 0 ? layout.plot_w : layout.plot_w / static_cast<double>(nx);
  layout.cell_h = ny == 0 ? layout.plot_h : layout.plot_h / static_cast<double>(ny);
  return layout;
}

// The cells, with their printed figure where it fits.
std::string cell_squares(const HeatCells& cells, const HeatLayout& layout) {
  const HeatMapData& map = cells.map;
  // Decided once for the whole map, as its cells are all of one size. At the least map size, 12
  // columns (47.5 wide) and 30 rows (16 high) still show their figures.
  const bool texts_fit = layout.cell_w >= 44 && layout.cell_h >= 16;
  std::string svg;
  for (size_t ix = 0; ix < map.x.size(); ++ix) {
    for (size_t iy = 0; iy < map.y.size(); ++iy) {
      const double v = cells.figure(ix, iy);
      const bool failed = !std::isfinite(v);
      const double x = layout.cell_x(ix);
      const double y = layout.cell_y(iy);
      svg +=
          svg_rect(x, y, layout.cell_w, layout.cell_h,
                   "fill=\"" + (failed ? std::string(FAILED_FILL) : heat_colour(cells.share(v))) +
                       "\" stroke=\"white\" stroke-width=\"0.5\"");
      // Drawn before the size test below, so that small cells without a figure still show their
      // warning.
      if (cells.warnings(ix, iy) != 0) svg += warning_corner(x, y, layout.cell_w);
      if (!texts_fit) continue;
      // Reading the rate directly is within bounds here: a finite figure exists only where
      // heat_cells found a rate at the same index.
      const std::string text = failed ? "failed" : printed_rate(map.rates[ix * map.y.size() + iy]);
      // White text on the darker part of the scale, black on the lighter part and on the grey of
      // failed cells.
      const bool dark = !failed && cells.share(v) > 0.55;
      svg += svg_label(x + layout.cell_w / 2, y + layout.cell_h / 2 + 4, "middle", text,
                       std::string("font-size=\"11\" fill=\"") + (dark ? "white" : "black") + "\"");
    }
  }
  return svg;
}

// The target contour: the edges between a cell that meets and one that
// does not.
std::string target_contour(const HeatCells& cells, const HeatLayout& layout) {
  const size_t nx = cells.map.x.size();
  const size_t ny = cells.map.y.size();
  std::string svg;
  for (size_t ix = 0; ix < nx; ++ix) {
    for (size_t iy = 0; iy < ny; ++iy) {
      const double v = cells.figure(ix, iy);
      // No line is drawn beside a failed cell, since it cannot be said to lie on either side of
      // the target.
      if (!std::isfinite(v)) continue;
      const double x = layout.cell_x(ix);
      const double y = layout.cell_y(iy);
      const double right = layout.cell_x(ix + 1);
      // Each cell looks only at its right and upper neighbours, so every inner edge is tested
      // once. The map's outer border is never part of the contour.
      if (ix + 1 < nx && std::isfinite(cells.figure(ix + 1, iy)) &&
          cells.meets(v) != cells.meets(cells.figure(ix + 1, iy)))
        svg += svg_line(right, y, right, y + layout.cell_h, CONTOUR_PEN);
      // Rows grow upwards while SVG's y grows downwards, so the edge shared with the next row is
      // this cell's top, y.
      if (iy + 1 < ny && std::isfinite(cells.figure(ix, iy + 1)) &&
          cells.meets(v) != cells.meets(cells.figure(ix, iy + 1)))
        svg += svg_line(x, y, x + layout.cell_w, y, CONTOUR_PEN);
    }
  }
  return svg;
}

// The frame and both axes: the values at the cell centres, and the labels.
std::string map_axes(const HeatMapData& map, const HeatLayout& layout) {
  const double bottom_edge = TOP + layout.plot_h;
  std::string svg =
      svg_rect(layout.left, TOP, layout.plot_w, layout.plot_h, "fill=\"none\" stroke=\"black\"");
  // Uses the same stride as heat_layout, which measured only the y labels that are shown here.
  for (size_t ix = 0; ix < map.x.size(); ix += label_stride(map.x.size())) {
    const double x = layout.cell_x(ix) + layout.cell_w / 2;
    svg += svg_line(x, bottom_edge, x, bottom_edge + 5, "stroke=\"black\"");
    svg += svg_label(x, bottom_edge + 20, "middle", svg_number(map.x[ix]));
  }
  for (size_t iy = 0; iy < map.y.size(); iy += label_stride(map.y.size())) {
    const double y = layout.cell_y(iy) + layout.cell_h / 2;
    svg += svg_line(layout.left - 5, y, layout.left, y, "stroke=\"black\"");
    svg += svg_label(layout.left - 8, y + 4, "end", svg_number(map.y[iy]));
  }
  svg +=
      svg_label(layout.left + layout.plot_w / 2, bottom_edge + BOTTOM - 30, "middle", map.x_label);
  svg += svg_turned_label(layout.y_label_x, TOP + layout.plot_h / 2, -90, "middle", map.y_label);
  return svg;
}

// The colour scale with its values and its label.
std::string colour_scale(const HeatCells& cells, const HeatLayout& layout) {
  const double bar_x = layout.bar_x();
  std::string svg = "<defs><linearGradient id=\"scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
  // The gradient runs from bottom to top. Its 21 stops come from heat_colour, the function that
  // fills the cells, so a change to the colour table reaches both.
  for (int i = 0; i <= 20; ++i) {
    const double s = i / 20.0;
    svg += "<stop offset=\"" + svg_number(s) + "\" stop-color=\"" + heat_colour(s) + "\"/>";
  }
  svg += "</linearGradient></defs>\n";
  svg += svg_rect(bar_x, TOP, BAR_WIDTH, layout.plot_h, "fill=\"url(#scale)\" stroke=\"black\"");
  for (double t : cells.ticks) {
    // The first tick falls on the map's bottom edge and the last on its top: with ticks from 0 to
    // 20, the tick 5 stands at 60 + 480 - 0.25 * 480 = 420.
    const double y = TOP + layout.plot_h - cells.share(t) * layout.plot_h;
    svg += svg_line(bar_x + BAR_WIDTH, y, bar_x + BAR_WIDTH + 5, y, "stroke=\"black\"");
    svg += svg_label(bar_x + BAR_WIDTH + 8, y + 4, "start", svg_number(t));
  }
  svg += svg_turned_label(layout.left + layout.plot_w + layout.value_label_x,
                          TOP + layout.plot_h / 2, 90, "middle", cells.map.value_label);
  return svg;
}

// Under the colour scale: the grey of a failed cell, the mark of a cell
// computed with a warning, and the warnings.
std::string scale_legend(const std::vector<std::string>& under_scale, const HeatLayout& layout) {
  const double bar_x = layout.bar_x();
  // This start and the step of 16 per entry are what heat_layout reserved in the document's
  // height; change them together.
  double legend_y = TOP + layout.plot_h + 16;
  std::string svg;
  for (const std::string& text : under_scale) {
    if (text == FAILED_TEXT) {
      svg += svg_rect(bar_x, legend_y, BAR_WIDTH, 12, std::string("fill=\"") + FAILED_FILL + "\"");
    } else if (text == WARNING_TEXT) {
      svg += warning_corner(bar_x, legend_y, BAR_WIDTH);
    }
    // The entries that name single warnings have no sample, but keep the same indent and so line
    // up under their introduction.
    svg += svg_label(bar_x + BAR_WIDTH + 8, legend_y + 11, "start", text, "font-size=\"12\"");
    legend_y += 16;
  }
  return svg;
}

}  // namespace

std::string render_heat_map(const HeatMapData& map) {
  const HeatCells cells = heat_cells(map);
  const std::vector<std::string> under_scale = under_scale_legend(cells);
  const std::string note = target_note(cells);
  const HeatLayout layout = heat_layout(cells, under_scale, note);

  std::string svg = svg_document_start(layout.width, layout.height);
  svg +=
      svg_label(layout.width / 2, 30, "middle", map.title, "font-size=\"16\" font-weight=\"bold\"");
  svg += cell_squares(cells, layout);
  // After the squares, whose fills would otherwise cover half of the heavy line.
  if (map.at_most) svg += target_contour(cells, layout);
  svg += map_axes(map, layout);
  svg += colour_scale(cells, layout);
  // What the heavy line means, between title and map.
  if (map.at_most) {
    // The sample line uses the contour's own pen, and the note starts 30 from the map's left edge,
    // as heat_layout assumed when it made room for it.
    const double note_y = TOP - 10;
    svg += svg_line(layout.left, note_y - 4, layout.left + 24, note_y - 4, CONTOUR_PEN);
    svg += svg_label(layout.left + 30, note_y, "start", note, "font-size=\"12\"");
  }
  svg += scale_legend(under_scale, layout);
  svg += "</svg>\n";
  return svg;
}

}  // namespace taven::study
