/*
 * Shows a line as one line of text for repr and as a set of HTML tables for a notebook. Both ways
 * take the unit names from units_of and write numbers with shortest_decimal, so they show the
 * stored values without rounding to fixed places. The table builders hand raw texts to HtmlTable,
 * which escapes them. The slots of a line's arrays are counted from 1 here, and the row counts
 * taken from the line are capped before they drive a loop.
 */
#include "python/line_display.h"

#include <pybind11/pybind11.h>

#include "core/number_format.h"
#include "linedata/table_bounds.h"
#include "python/html_table.h"
#include "python/text_conversion.h"

namespace taven::python {

namespace {

struct Units {
  std::string length;  // ft or m
  std::string small;   // in or mm
  std::string name;    // English units, metric units
};

// A code that is neither system is shown instead of a unit, so no length is given a wrong one:
// with unit_system 3 a height of 30 reads "30 (unit system 3)".
Units units_of(const LineData& line) {
  if (line.unit_system == ENGLISH_UNITS) return {"ft", "in", "English units"};
  if (line.unit_system == METRIC_UNITS) return {"m", "mm", "metric units"};
  const std::string system = "unit system " + shortest_decimal(line.unit_system);
  return {"(" + system + ")", "(" + system + ")", system};
}

// The count is a number from the line and is shown as stored, not capped as in the tables: 1 gives
// "1 phase", 0 gives "0 phases", and a count above the capacity appears in full.
std::string count_of(Single count, const std::string& one, const std::string& many) {
  if (count == 1) return "1 " + one;
  return shortest_decimal(count) + " " + many;
}

// An unknown code gives an empty text, which both callers test for: the table then shows the bare
// code and the repr writes "tower type 7".
const char* tower_type_name(Single type) {
  if (type == CONICAL_TOWER) return "conical";
  if (type == H_FRAME_TOWER) return "H-frame";
  if (type == CYLINDRICAL_TOWER) return "cylindrical";
  if (type == WAIST_TOWER) return "waist";
  return "";
}

std::string with_unit(Single value, const std::string& unit) {
  return shortest_decimal(value) + " " + unit;
}

// The row labels are the attribute names of the Python Line, so a reader can set what the table
// shows by the name beside it.
HtmlTable general_table(const LineData& line, const Units& units) {
  HtmlTable table("Line", {"field", "value"});
  table.add_row({"line_name", line.line_name});
  table.add_row({"unit_system", shortest_decimal(line.unit_system) + " (" + units.name + ")"});
  table.add_row({"thunder_days", shortest_decimal(line.thunder_days)});
  table.add_row({"span_length", with_unit(line.span_length, units.length)});
  table.add_row({"conductor_sag", with_unit(line.conductor_sag, units.length)});
  table.add_row({"shield_wire_sag", with_unit(line.shield_wire_sag, units.length)});
  table.add_row({"conductor_diameter", with_unit(line.conductor_diameter, units.small)});
  table.add_row({"shield_wire_diameter", with_unit(line.shield_wire_diameter, units.small)});
  table.add_row({"subconductor_count", shortest_decimal(line.subconductor_count)});
  table.add_row({"subconductor_spacing", with_unit(line.subconductor_spacing, units.small)});
  const std::string type = tower_type_name(line.tower_type);
  // Gives "4 (waist)" for a known type and the code alone for another.
  table.add_row(
      {"tower_type", shortest_decimal(line.tower_type) + (type.empty() ? "" : " (" + type + ")")});
  table.add_row({"tower_height", with_unit(line.tower_height, units.length)});
  table.add_row({"tower_base_diameter", with_unit(line.tower_base_diameter, units.length)});
  table.add_row({"tower_mid_width", with_unit(line.tower_mid_width, units.length)});
  // These two dimensions are listed for a waist tower only; for other types they stay in the line
  // but are not shown.
  if (line.tower_type == WAIST_TOWER) {
    table.add_row({"tower_top_diameter", with_unit(line.tower_top_diameter, units.length)});
    table.add_row({"mid_to_top", with_unit(line.mid_to_top, units.length)});
  }
  return table;
}

HtmlTable phase_table(const LineData& line, const Units& units) {
  const std::string l = " (" + units.length + ")";
  HtmlTable table("Phases", {"phase", "x" + l, "height" + l, "insulation_length" + l,
                             "voltage (kV)", "angle (degrees)", "kind"});
  // The cap keeps k within the arrays even if the stored count exceeds MAX_PHASES. Slot k is phase
  // k, which Python reaches as line.phases[k - 1].
  const int rows = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int k = 1; k <= rows; ++k)
    table.add_row({std::to_string(k), shortest_decimal(line.phase_x[k]),
                   shortest_decimal(line.phase_height[k]),
                   shortest_decimal(line.insulation_length[k]),
                   shortest_decimal(line.phase_voltage[k]), shortest_decimal(line.phase_angle[k]),
                   line.phase_kind[k]});
  return table;
}

HtmlTable shield_wire_table(const LineData& line, const Units& units) {
  const std::string l = " (" + units.length + ")";
  HtmlTable table("Shield wires", {"shield wire", "x" + l, "height" + l});
  const int rows = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  // The label S1 stands for slot 1, the same wire that nearest_shield names as 1.
  for (int k = 1; k <= rows; ++k)
    table.add_row({"S" + std::to_string(k), shortest_decimal(line.shield_wire_x[k]),
                   shortest_decimal(line.shield_wire_height[k])});
  return table;
}

HtmlTable exposed_table(const LineData& line) {
  HtmlTable table("Exposed conductors", {"exposed", "phase", "nearest_shield"});
  const int rows = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= rows; ++k)
    table.add_row({std::to_string(k), shortest_decimal(line.exposed_phase[k]),
                   shortest_decimal(line.nearest_shield[k])});
  return table;
}

// This table lies on its side: one row of ten values under a head of percentages. Head and values
// are filled in the same loop to keep them aligned, so k = 3 puts footing_percentile[3] under "30
// %".
HtmlTable footing_table(const LineData& line) {
  std::vector<std::string> head = {"towers exceeding"};
  std::vector<std::string> values = {"footing (ohm)"};
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    head.push_back(std::to_string(10 * k) + " %");
    values.push_back(shortest_decimal(line.footing_percentile[k]));
  }
  HtmlTable table("Footing resistance distribution", head);
  table.add_row(values);
  return table;
}

}  // namespace

// The counterpart of count_of for a size known to C++, where no fraction can occur.
std::string counted(size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A line of no file gives an empty text even when it was changed, so callers supply their own
// words for that case.
std::string line_origin(const std::string& file, bool changed) {
  if (file.empty()) return "";
  return file + (changed ? " (changed since)" : "");
}

// The name and the origin pass through the Python quoting helpers, since they are free text; the
// rest is made of numbers and fixed words. A part of the result may read "3 phases, 2 shield
// wires, conical tower 100 ft high, span 1000 ft".
std::string line_repr(const LineObject& object) {
  const LineData& line = object.data;
  const Units units = units_of(line);
  std::string text = "<taven.Line " + python_repr(line.line_name);
  if (!object.file.empty()) text += " from " + python_str(line_origin(object.file, object.changed));
  const std::string type = tower_type_name(line.tower_type);
  text += ": " + units.name + ", " + count_of(line.phase_count, "phase", "phases") + ", " +
          count_of(line.shield_wire_count, "shield wire", "shield wires") + ", " +
          (type.empty() ? "tower type " + shortest_decimal(line.tower_type) : type + " tower") +
          " " + with_unit(line.tower_height, units.length) + " high, span " +
          with_unit(line.span_length, units.length) + ", " + shortest_decimal(line.thunder_days) +
          " thunder days, footing";
  // A space goes before the first value and a slash before the others, as in "footing 10/20/30".
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    text += (k == 1 ? " " : "/") + shortest_decimal(line.footing_percentile[k]);
  return text + " ohm>";
}

std::string line_html(const LineObject& object) {
  const LineData& line = object.data;
  const Units units = units_of(line);
  std::vector<HtmlTable> tables = {general_table(line, units), phase_table(line, units)};
  // Tests the same capped count that the table's loop uses, so a line without shield wires gets no
  // empty table. The phase and footing tables are shown in any case.
  if (rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES) > 0)
    tables.push_back(shield_wire_table(line, units));
  if (rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED) > 0)
    tables.push_back(exposed_table(line));
  tables.push_back(footing_table(line));
  std::string origin = object.file.empty() ? "a line of no file"
                                           : "from " + line_origin(object.file, object.changed);
  // The origin stands outside the tables, so it must be escaped here; html_tables returns finished
  // HTML and must not be.
  return "<p><b>taven.Line</b> " + html_text(origin) + "</p>\n" + html_tables(tables);
}

}  // namespace taven::python
