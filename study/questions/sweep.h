// Parameter sweeps: one field of a line varied over a range of values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linedata/line_data.h"

namespace taven::study {

enum class SweepField {
  footing_scale,      // every footing value times the factor
  insulation_length,  // of every phase
  tower_height,
  sw_height,  // of every shield wire
  thunder_days,
  span_length,
  sw_distance,    // of every shield wire from the centreline, each on its side
  footing_value,  // all ten footing values set to one value
};

struct SweepRange {
  SweepField field;
  double start;
  double stop;
  double step;
};

// The values of one field of a sweep: a range, or values listed one by one
// (as Python gives them).
class SweepValues {
 public:
  SweepValues(const SweepRange& range);  // NOLINT: a range is the values it gives
  SweepValues(SweepField field, std::vector<double> listed);
  SweepField field() const { return field_; }
  size_t count() const;
  double operator[](size_t index) const;

 private:
  SweepField field_;
  std::optional<SweepRange> range_;
  std::vector<double> listed_;
};

// The field names accepted by --vary, with their meaning and unit.
struct SweepFieldInfo {
  SweepField field;
  std::string_view name;
  std::string_view label;        // axis label, e.g. "Tower height"
  bool is_length;                // a length in the line data file's units (m or ft)
  std::string_view unit;         // otherwise the unit of its values ("" for a factor)
  std::string_view description;  // what a value does to the line, for the help text
};
const std::vector<SweepFieldInfo>& sweep_fields();
const SweepFieldInfo& sweep_field_info(SweepField field);

// The field of that name; nullptr when there is none.
const SweepFieldInfo* find_sweep_field(std::string_view name);

// "unknown field 'x'; one of: footing_scale ..." for a name that is none.
std::string unknown_field_message(std::string_view name);

// The unit of the field's values for a line: "m" or "ft" for a length, as
// the field states otherwise ("" for a factor).
std::string field_unit(const SweepFieldInfo& info, const LineData& line);

// The axis label of a field for a line: "Tower height (m)".
std::string field_axis_label(SweepField field, const LineData& line);

// One line per field: its name, what it changes and in which units.
std::string sweep_fields_help();

// Parses "FIELD=START:STOP:STEP"; an error message when it is not one, or
// when a value of it is refused (field_values.h).
std::optional<SweepRange> parse_sweep(std::string_view text, std::string& error);

// What the line lacks for the field to mean anything ("the line has no
// shield wires" for sw_height and sw_distance); none when it has it.
std::optional<std::string> field_missing_on_line(const LineData& line, SweepField field);

// The fields a sweep, a target or sensitivity can vary on this line, in the
// order of sweep_fields().
std::vector<SweepField> fields_line_can_vary(const LineData& line);

// Why the field cannot be varied on this line: a shield-wire field of a
// line without shield wires (naming the fields it can vary), a shield wire
// on the centreline, which has no side for sw_distance to keep; nothing
// when it can.
std::optional<std::string> field_refused(const LineData& line, SweepField field);

// The values of the sweep, from start towards stop in steps (stop included
// when it falls on a step, within a millionth of a step).
std::vector<double> sweep_values(const SweepRange& range);
// The same one at a time: how many, and the value at an index.
size_t sweep_value_count(const SweepRange& range);
double sweep_value(const SweepRange& range, size_t index);

// The line with the field set to the value (lengths in the line's own units).
LineData apply_sweep_value(const LineData& line, SweepField field, double value);

// The line with every value of the field multiplied by the factor: each
// phase's insulation, each shield wire's height or distance (each keeping its
// side), every footing value. footing_value is not a quantity of its own
// here: scaling the footing is footing_scale; the line comes back unchanged.
LineData scale_field(const LineData& line, SweepField field, double factor);

}  // namespace taven::study
