// A line data set as the Python module holds it, and how a value given from
// Python is stored in it: as the entry screens store what is typed (single
// precision, the screens' ranges and rules), and only when a line data file
// can hold it.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "linedata/entry_rules.h"
#include "linedata/line_data.h"

namespace taven::python {

struct LineObject {
  LineData data;
  std::string file;  // the name of the file it was read from ("" for none): the rows' file column
  bool changed = false;  // a field was set since it was read or made
};
using LineHandle = std::shared_ptr<LineObject>;

// How an entry screen stores a field once it is entered.
enum class EntryRule {
  as_entered,
  ranged,           // asked again until in its range: refused here
  tower_width,      // raised to the minimum width
  conductor_sag,    // 0 is the estimate from the span
  shield_wire_sag,  // 0 is the estimate from the span
  thunder_days,     // 0 is derived from thunder_hours
};

// A number field of the line data set (one value). A count or a code
// (`whole`) reads as an int in Python when it holds a whole number, as
// every screen and file gives it.
struct NumberField {
  const char* name;
  Single LineData::*member;
  EntryRule rule;
  const char* doc;
  bool whole = false;
};
const std::vector<NumberField>& number_fields();

// A column of the phase table or of the shield wire table.
struct PhaseColumn {
  const char* name;
  std::array<Single, MAX_PHASES + 1> LineData::*member;
  const char* doc;
};
const std::vector<PhaseColumn>& phase_columns();
struct ShieldWireColumn {
  const char* name;
  std::array<Single, MAX_SHIELD_WIRES + 1> LineData::*member;
  const char* doc;
};
const std::vector<ShieldWireColumn>& shield_wire_columns();
struct ExposedColumn {
  const char* name;
  std::array<Single, MAX_EXPOSED + 1> LineData::*member;
  const char* doc;
};
const std::vector<ExposedColumn>& exposed_columns();

// The number a field stores for a Python number, as typed at the field:
// TypeError for what is no number, ValueError for a value no field takes
// (too large for a Single), naming the field. A field that --vary varies
// (`varied`: its name there) refuses what --vary refuses, in the same
// words (field_values.h: a negative span, a value held as 0).
Single entered_python_number(std::string_view field, pybind11::handle value,
                             std::string_view varied = "");

// Store a value as the entry screen stores it; ValueError (the field left
// as it was) for a value the screen refuses or a file cannot hold.
void store_number(LineData& line, const NumberField& field, pybind11::handle value);
void store_line_name(LineData& line, pybind11::handle value);
void store_phase_kind(LineData& line, int slot, pybind11::handle value);

// A count or code as Python reads it: an int when whole, else the float
// (a file may hold 2.5 phases, which the programs take as 2 rows).
pybind11::object whole_value(Single value);

}  // namespace taven::python
