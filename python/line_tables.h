// The tables of a Line as Python sequences (phases, shield wires, exposed
// conductors) and its ten footing values: views of the line's own data, so
// that line.phases[0].height = 30 sets the line's field.
#pragma once

#include <pybind11/pybind11.h>

#include "python/line_object.h"

namespace taven::python {

// One row of a table of the line data set, by its slot (1 is the first row).
struct TableRow {
  LineHandle line;
  int slot = 1;
};
struct PhaseRow : TableRow {};
struct ShieldWireRow : TableRow {};
struct ExposedRow : TableRow {};

// A table of the line data set, as many rows long as its count says.
template <typename Row>
struct Table {
  LineHandle line;
};

struct FootingValues {
  LineHandle line;
};

// All ten values from a sequence, each as an entry screen stores it; the
// line as it was when one is refused.
void store_footing(LineData& line, const pybind11::object& values);

void bind_line_tables(pybind11::module_& module);
void bind_phase_row(pybind11::module_& module);
void bind_shield_wire_row(pybind11::module_& module);
void bind_exposed_row(pybind11::module_& module);
void bind_footing_values(pybind11::module_& module);

}  // namespace taven::python
