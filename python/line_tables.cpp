/*
 * Binds the tables, rows and footing values of a line as Python classes that hold a shared handle
 * to the line and no data of their own. A read goes through the handle to the arrays of LineData,
 * and a write converts the value first, stores it and then marks the line as changed. Python
 * counts from 0 while the arrays are used from slot 1, so each index is checked and shifted once,
 * in table_row or footing_slot. The length of a table is worked out from the line's count at each
 * call, so it follows a change of that count.
 */
#include "python/line_tables.h"

#include "core/number_format.h"
#include "linedata/table_bounds.h"
#include "python/arguments.h"
#include "python/frames.h"
#include "python/text_conversion.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// The unnamed pointer only picks the overload for the row type, so a null one will do; it is never
// read. The count is a Single that may exceed the arrays, hence the cap at their capacity.
int row_count(const LineData& line, const PhaseRow* /*kind*/) {
  return rows_capped_at_capacity(line.phase_count, MAX_PHASES);
}
int row_count(const LineData& line, const ShieldWireRow* /*kind*/) {
  return rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
}
int row_count(const LineData& line, const ExposedRow* /*kind*/) {
  return rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
}

template <typename Row>
int table_length(const Table<Row>& table) {
  return row_count(table.line->data, static_cast<const Row*>(nullptr));
}

template <typename Row>
Row table_row(const Table<Row>& table, py::ssize_t index) {
  const int length = table_length(table);
  // With three rows, index -1 becomes 2 and gives slot 3, while -4 becomes -1 and is refused. The
  // IndexError is what Python expects of a sequence at its end.
  if (index < 0) index += length;
  if (index < 0 || index >= length) throw py::index_error("row index out of range");
  Row row;
  // The row shares ownership of the line, so it stays usable after the table or the Line object is
  // gone from Python. It keeps its slot even if the line's count is lowered later.
  row.line = table.line;
  row.slot = static_cast<int>(index) + 1;
  return row;
}

template <typename Row>
void bind_table(py::module_& module, const char* name, const char* doc) {
  py::class_<Table<Row>>(module, name, doc)
      .def("__len__", &table_length<Row>, "The number of rows the line's count gives.")
      .def("__getitem__", &table_row<Row>, py::arg("index"),
           "The row at the index (0 is the first row; negative counts from the end).")
      .def(
          "__iter__",
          [](const Table<Row>& table) {
            // The rows are gathered before the loop in Python starts, so a count changed inside
            // that loop does not alter how many rows it visits. The rows themselves still read and
            // write the live line.
            py::list rows;
            for (int i = 0; i < table_length(table); ++i) rows.append(table_row(table, i));
            return py::iter(rows);
          },
          "The rows in order.")
      .def("__repr__", [name](const Table<Row>& table) {
        const auto rows = static_cast<size_t>(table_length(table));
        return std::string("<taven.") + name + " of " + std::to_string(rows) +
               (rows == 1 ? " row>" : " rows>");
      });
}

// `varied`: the prefix of the columns' names as --vary names them
// ("sw_" for the shield wires' height, sw_height); `whole`: the columns
// are numbers of rows, read as ints.
template <typename Row, typename Class, typename Columns>
void bind_row_columns(Class& cls, const Columns& columns, const std::string& varied = "",
                      bool whole = false) {
  for (const auto& column : columns) {
    // The getter and setter outlive this loop, so they capture the member pointer and the names by
    // value.
    const auto member = column.member;
    const std::string field = column.name;
    const std::string varied_name = varied + column.name;
    cls.def_property(
        column.name,
        [member, whole](const Row& row) -> py::object {
          const Single value = (row.line->data.*member)[row.slot];
          // A single is widened to Python's double without rounding, so a stored 0.1 reads as
          // 0.10000000149011612.
          return whole ? whole_value(value) : py::float_(double{value});
        },
        [member, field, varied_name](const Row& row, const py::object& value) {
          (row.line->data.*member)[row.slot] = entered_python_number(field, value, varied_name);
          // Reached only when the value was accepted: entered_python_number throws before the
          // assignment, which leaves both the slot and the flag as they were.
          row.line->changed = true;
        },
        column.doc);
  }
  cls.def_property_readonly(
      "number", [](const Row& row) { return row.slot; },
      "The row's number as the screens and the results file give it (1 is the first).");
}

template <typename Row, typename Columns>
std::string row_repr(const char* kind, const Row& row, const Columns& columns) {
  // The text is left without its closing bracket, so that a caller can add more, as the phase row
  // does with its kind, before it appends ">".
  std::string text = std::string("<taven.") + kind + " " + std::to_string(row.slot) + ":";
  for (const auto& column : columns)
    text += std::string(" ") + column.name + "=" +
            shortest_decimal((row.line->data.*column.member)[row.slot]);
  return text;
}

int footing_slot(py::ssize_t index) {
  // Index -1 becomes 9 and gives slot 10; index 10 or -11 is refused.
  if (index < 0) index += FOOTING_VALUES;
  if (index < 0 || index >= FOOTING_VALUES) throw py::index_error("footing index out of range");
  return static_cast<int>(index) + 1;
}

}  // namespace

void store_footing(LineData& line, const py::object& values) {
  // A str or bytes is iterable too and would pass the next check, so it is turned away first with
  // a message of its own.
  if (PyUnicode_Check(values.ptr()) || PyBytes_Check(values.ptr()))
    throw py::type_error("footing takes ten numbers, not a text");
  if (!py::isinstance<py::iterable>(values))
    throw py::type_error("footing takes ten numbers, not " + type_name(values));
  // Copying into a list lets a generator be used, which can be walked only once and has no length
  // to check.
  const py::list list = py::list(py::iterable(values));
  if (list.size() != FOOTING_VALUES)
    throw py::value_error("footing takes ten values, not " + std::to_string(list.size()));
  // The values go into a copy that replaces the line only after the last one is accepted, so a
  // refused seventh value does not leave six new ones behind. The changed flag lies outside
  // LineData and is left to the caller.
  LineData stored = line;
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    stored.footing_percentile[k] = entered_python_number("footing", list[k - 1], "footing_value");
  line = stored;
}

void bind_line_tables(py::module_& module) {
  bind_table<PhaseRow>(module, "PhaseTable",
                       "The phase table of a line: a sequence of Phase rows.");
  bind_table<ShieldWireRow>(module, "ShieldWireTable",
                            "The shield wire table of a line: a sequence of ShieldWire rows.");
  bind_table<ExposedRow>(module, "ExposedTable",
                         "The exposed conductors of a line: a sequence of Exposed rows.");
}

void bind_phase_row(py::module_& module) {
  py::class_<PhaseRow> phase(module, "Phase", "One phase of a line's phase table.");
  bind_row_columns<PhaseRow>(phase, phase_columns());
  phase
      .def_property(
          "kind",
          [](const PhaseRow& row) { return text_to_python(row.line->data.phase_kind[row.slot]); },
          [](const PhaseRow& row, const py::object& value) {
            // store_phase_kind throws for a refused value, so the flag below is set only after a
            // kind was stored.
            store_phase_kind(row.line->data, row.slot, value);
            row.line->changed = true;
          },
          "'AC' or 'DC' ('ac' and 'dc' are stored in capitals; any other text as given).")
      .def("__repr__", [](const PhaseRow& row) {
        return row_repr("Phase", row, phase_columns()) +
               " kind=" + python_repr(row.line->data.phase_kind[row.slot]) + ">";
      });
}

void bind_shield_wire_row(py::module_& module) {
  py::class_<ShieldWireRow> wire(module, "ShieldWire", "One shield wire of a line.");
  bind_row_columns<ShieldWireRow>(wire, shield_wire_columns(), "sw_");
  wire.def("__repr__", [](const ShieldWireRow& row) {
    return row_repr("ShieldWire", row, shield_wire_columns()) + ">";
  });
}

void bind_exposed_row(py::module_& module) {
  py::class_<ExposedRow> exposed(module, "Exposed",
                                 "One exposed conductor the shielding calculation checks.");
  // These columns have no prefix, so the name for --vary is the column's own, and they read as
  // ints where the stored value is whole.
  bind_row_columns<ExposedRow>(exposed, exposed_columns(), "", true);
  exposed.def("__repr__", [](const ExposedRow& row) {
    return row_repr("Exposed", row, exposed_columns()) + ">";
  });
}

void bind_footing_values(py::module_& module) {
  py::class_<FootingValues>(
      module, "Footing", "The ten footing resistance values of a line, in ohms (see Line.footing).")
      .def("__len__", [](const FootingValues&) { return FOOTING_VALUES; })
      .def(
          "__getitem__",
          [](const FootingValues& footing, py::ssize_t index) {
            return double{footing.line->data.footing_percentile[footing_slot(index)]};
          },
          py::arg("index"))
      .def(
          "__setitem__",
          [](const FootingValues& footing, py::ssize_t index, const py::object& value) {
            // As for the row columns, the conversion throws before anything is stored, so a
            // refused value changes neither the slot nor the flag.
            footing.line->data.footing_percentile[footing_slot(index)] =
                entered_python_number("footing", value, "footing_value");
            footing.line->changed = true;
          },
          py::arg("index"), py::arg("value"))
      .def("__iter__",
           [](const FootingValues& footing) {
             // Iterates over a list made at this moment; values set during the loop are not seen
             // by it.
             return py::iter(footing_values_list(footing.line->data.footing_percentile));
           })
      .def(
          "tolist",
          [](const FootingValues& footing) {
            return footing_values_list(footing.line->data.footing_percentile);
          },
          "The ten values as a list.")
      .def(
          "__eq__",
          [](const FootingValues& footing, const py::object& other) {
            // The other side is made a list first, so a tuple or another Footing with the same
            // numbers is equal too, and a generator is used up by the comparison. The stored
            // singles are compared as doubles: a footing set to 0.1 does not equal Python's 0.1,
            // while 12.5 equals 12.5.
            if (!py::isinstance<py::iterable>(other)) return false;
            return footing_values_list(footing.line->data.footing_percentile)
                .equal(py::list(py::iterable(other)));
          },
          py::is_operator())
      .def("__repr__", [](const FootingValues& footing) {
        return std::string(py::repr(footing_values_list(footing.line->data.footing_percentile)));
      });
}

}  // namespace taven::python
