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
};

struct SweepRange {
  SweepField field;
  double start;
  double stop;
  double step;
};

// The field names accepted by --vary, with their meaning and unit.
struct SweepFieldInfo {
  SweepField field;
  std::string_view name;
  std::string_view label;  // axis label, e.g. "Tower height"
  std::string_view unit;   // "" for a factor; "length" when in the file's units
};
const std::vector<SweepFieldInfo>& sweep_fields();
const SweepFieldInfo& sweep_field_info(SweepField field);

// Parses "FIELD=START:STOP:STEP"; an error message when it is not one.
std::optional<SweepRange> parse_sweep(std::string_view text, std::string& error);

// The values of the sweep, from start towards stop in steps (stop included
// when it falls on a step, within a millionth of a step).
std::vector<double> sweep_values(const SweepRange& range);
// The same one at a time: how many, and the value at an index.
size_t sweep_value_count(const SweepRange& range);
double sweep_value(const SweepRange& range, size_t index);

// The line with the field set to the value (lengths in the line's own units).
LineData apply_sweep_value(const LineData& line, SweepField field, double value);

}  // namespace taven::study
