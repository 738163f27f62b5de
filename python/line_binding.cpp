#include "python/line_binding.h"

#include <pybind11/stl.h>

#include <stdexcept>

#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/line_data_file.h"
#include "linedata/table_bounds.h"
#include "python/arguments.h"
#include "python/errors.h"
#include "python/text_conversion.h"
#include "study/lines/line_study.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// One row of a table of the line data set, by its slot (1 is the first row).
struct TableRow {
  LineHandle line;
  int slot;
};
struct PhaseRow : TableRow {};
struct ShieldWireRow : TableRow {};
struct ExposedRow : TableRow {};

// A table of the line data set, as many rows long as its count says.
template <typename Row>
struct Table {
  LineHandle line;
};

int row_count(const LineData& line, const PhaseRow*) {
  return rows_capped_at_capacity(line.phase_count, MAX_PHASES);
}
int row_count(const LineData& line, const ShieldWireRow*) {
  return rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
}
int row_count(const LineData& line, const ExposedRow*) {
  return rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
}

template <typename Row>
int table_length(const Table<Row>& table) {
  return row_count(table.line->data, static_cast<const Row*>(nullptr));
}

template <typename Row>
Row table_row(const Table<Row>& table, py::ssize_t index) {
  const int length = table_length(table);
  if (index < 0) index += length;
  if (index < 0 || index >= length) throw py::index_error("row index out of range");
  Row row;
  row.line = table.line;
  row.slot = static_cast<int>(index) + 1;
  return row;
}

struct Footing {
  LineHandle line;
};

int footing_slot(py::ssize_t index) {
  if (index < 0) index += FOOTING_VALUES;
  if (index < 0 || index >= FOOTING_VALUES) throw py::index_error("footing index out of range");
  return static_cast<int>(index) + 1;
}

void store_footing(LineData& line, py::object values) {
  if (PyUnicode_Check(values.ptr()) || PyBytes_Check(values.ptr()))
    throw py::type_error("footing takes ten numbers, not a text");
  if (!py::isinstance<py::iterable>(values))
    throw py::type_error("footing takes ten numbers, not " + type_name(values));
  const py::list list = py::list(py::iterable(py::reinterpret_borrow<py::object>(values)));
  if (list.size() != FOOTING_VALUES)
    throw py::value_error("footing takes ten values, not " + std::to_string(list.size()));
  LineData stored = line;
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    stored.footing_percentile[k] = entered_python_number("footing", list[k - 1], "footing_value");
  line = stored;
}

py::list footing_list(const LineData& line) {
  py::list values;
  for (int k = 1; k <= FOOTING_VALUES; ++k) values.append(double{line.footing_percentile[k]});
  return values;
}

std::string length_unit(const LineData& line) {
  if (line.unit_system == ENGLISH_UNITS) return "ft";
  if (line.unit_system == METRIC_UNITS) return "m";
  return "(unit system " + single_text(line.unit_system) + ")";
}

std::string line_repr(const LineObject& object) {
  const LineData& line = object.data;
  const std::string unit = length_unit(line);
  std::string units = line.unit_system == ENGLISH_UNITS  ? "English units"
                      : line.unit_system == METRIC_UNITS ? "metric units"
                                                         : "unit system " + unit;
  std::string text = "<taven.Line " + std::string(py::repr(text_to_python(line.line_name)));
  if (!object.file.empty()) text += " from " + std::string(py::str(text_to_python(object.file)));
  text += ": " + units + ", " + single_text(line.phase_count) + " phases, " +
          single_text(line.shield_wire_count) + " shield wires, tower type " +
          single_text(line.tower_type) + " " + single_text(line.tower_height) + " " + unit +
          " high, span " + single_text(line.span_length) + " " + unit + ", " +
          single_text(line.thunder_days) + " thunder days, footing";
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    text += (k == 1 ? " " : "/") + single_text(line.footing_percentile[k]);
  return text + " ohm>";
}

template <typename Row, typename Columns>
std::string row_repr(const char* kind, const Row& row, const Columns& columns) {
  std::string text = std::string("<taven.") + kind + " " + std::to_string(row.slot) + ":";
  for (const auto& column : columns)
    text += std::string(" ") + column.name + "=" +
            single_text((row.line->data.*column.member)[row.slot]);
  return text;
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
            py::list rows;
            for (int i = 0; i < table_length(table); ++i) rows.append(table_row(table, i));
            return py::iter(rows);
          },
          "The rows in order.")
      .def("__repr__", [name](const Table<Row>& table) {
        std::string text =
            std::string("<taven.") + name + " of " + std::to_string(table_length(table)) + " rows>";
        return text;
      });
}

// `varied`: the prefix of the columns' names as --vary names them
// ("sw_" for the shield wires' height, sw_height).
template <typename Row, typename Class, typename Columns>
void bind_row_columns(Class& cls, const Columns& columns, const std::string& varied = "") {
  for (const auto& column : columns) {
    const auto member = column.member;
    const std::string field = column.name;
    const std::string varied_name = varied + column.name;
    cls.def_property(
        column.name,
        [member](const Row& row) { return double{(row.line->data.*member)[row.slot]}; },
        [member, field, varied_name](const Row& row, py::object value) {
          (row.line->data.*member)[row.slot] = entered_python_number(field, value, varied_name);
        },
        column.doc);
  }
  cls.def_property_readonly(
      "number", [](const Row& row) { return row.slot; },
      "The row's number as the screens and the results file give it (1 is the first).");
}

}  // namespace

LineHandle read_line_file(const std::string& path) {
  auto object = std::make_shared<LineObject>();
  try {
    object->data = study::read_study_file(path);
  } catch (const RunTimeError& error) {
    raise_line_file_error(study::describe_read_failure(path, error), error, path);
  }
  object->file = path;
  return object;
}

LineHandle line_argument(py::handle line_or_path) {
  if (py::isinstance<LineObject>(line_or_path)) return py::cast<LineHandle>(line_or_path);
  const py::object os = py::module_::import("os");
  if (!PyUnicode_Check(line_or_path.ptr()) && !PyBytes_Check(line_or_path.ptr()) &&
      !py::isinstance(line_or_path, os.attr("PathLike")))
    throw py::type_error("line must be a taven.Line or the path of a line data file, not " +
                         type_name(line_or_path));
  return read_line_file(path_from_python(line_or_path, "line"));
}

LineHandle line_copy(py::handle line_or_path) {
  return std::make_shared<LineObject>(*line_argument(line_or_path));
}

void bind_line(py::module_& module) {
  py::class_<LineObject, LineHandle> line(
      module, "Line",
      "One transmission line's data set: every input of the calculation, in the line's own\n"
      "units (unit_system 1: ft and in, 2: m and mm), as a line data file holds it.\n\n"
      "Made by taven.read_line(path), Line.from_text(data) or line.copy(). Fields are\n"
      "read and set by their names (line.tower_height, line.phases[0].insulation_length,\n"
      "line.footing[3]). A value set is stored as the entry\n"
      "screens store a typed value: the number in single precision, the entry screens' checks\n"
      "(a value they refuse raises ValueError naming the accepted range) and their rules (a\n"
      "sag of 0 is estimated, a tower width below 0.2 is raised, a thunder-day level of 0 is\n"
      "derived from thunder_hours, 'ac' and 'dc' become 'AC' and 'DC'). Texts are str: the\n"
      "file's bytes read as UTF-8, any other byte kept as it is (surrogateescape).");

  line.def_static(
          "from_text",
          [](py::object data) {
            auto object = std::make_shared<LineObject>();
            try {
              read_line_data_text(text_from_python(data, "data"), object->data,
                                  LineFileCheck::line_data_only);
            } catch (const RunTimeError& error) {
              raise_line_file_error(study::run_time_error_text(error), error, std::nullopt);
            }
            return object;
          },
          py::arg("data"),
          "The line of a line data file's text (bytes; a str is taken as UTF-8), read as\n"
          "taven-study reads a file. LineFileError for a damaged text or one that is not a\n"
          "line data file.")
      .def(
          "to_text",
          [](const LineObject& object) {
            if (auto why = unstorable_line_data(object.data))
              raise_line_file_error(*why, UnstorableLineData(*why), std::nullopt);
            return py::bytes(line_data_file_text(object.data));
          },
          "The line data file's bytes for this line, as the programs write them (CR LF line\n"
          "ends).")
      .def(
          "write",
          [](const LineObject& object, py::object path) {
            const std::string name = path_from_python(path);
            try {
              write_line_data_file(name, object.data);
            } catch (const RunTimeError& error) {
              raise_line_file_error(save_error_words(name, error), error, name);
            }
          },
          py::arg("path"),
          "Write the line data file, replacing an existing one only once the new one is\n"
          "complete on the disk. LineFileError, with taven's save message, when it cannot be\n"
          "written.")
      .def(
          "copy", [](const LineObject& object) { return std::make_shared<LineObject>(object); },
          "A copy of the line, its own from now on.")
      .def("__copy__",
           [](const LineObject& object) { return std::make_shared<LineObject>(object); })
      .def("__deepcopy__", [](const LineObject& object,
                              py::object) { return std::make_shared<LineObject>(object); })
      .def(
          "__eq__",
          [](const LineObject& a, py::object b) {
            if (!py::isinstance<LineObject>(b)) return false;
            return a.data == py::cast<const LineObject&>(b).data;
          },
          py::is_operator())
      .def("__repr__", &line_repr)
      .def_property(
          "file", [](const LineObject& object) { return text_to_python(object.file); },
          [](LineObject& object, py::object name) { object.file = text_from_python(name, "file"); },
          "The name of the file the line was read from, as given ('' for none): the file\n"
          "column of its rows and the name in its error messages.")
      .def_property(
          "line_name",
          [](const LineObject& object) { return text_to_python(object.data.line_name); },
          [](LineObject& object, py::object value) { store_line_name(object.data, value); },
          "The line's name. No commas, as on entry screen 1, and only what a line data file\n"
          "reads back as the same name.");

  for (const NumberField& field : number_fields()) {
    const NumberField* f = &field;
    line.def_property(
        field.name, [f](const LineObject& object) { return double{object.data.*f->member}; },
        [f](LineObject& object, py::object value) { store_number(object.data, *f, value); },
        field.doc);
  }

  line.def_property_readonly(
          "phases", [](const LineHandle& object) { return Table<PhaseRow>{object}; },
          "The phase table: phase_count rows (line.phases[0] is phase 1).")
      .def_property_readonly(
          "shield_wires", [](const LineHandle& object) { return Table<ShieldWireRow>{object}; },
          "The shield wire table: shield_wire_count rows (shield_wires[0] is S1).")
      .def_property_readonly(
          "exposed", [](const LineHandle& object) { return Table<ExposedRow>{object}; },
          "The exposed conductors the shielding calculation checks: exposed_count rows, each\n"
          "a phase number and the number of its closest shield wire.")
      .def_property(
          "footing", [](const LineHandle& object) { return Footing{object}; },
          [](LineObject& object, py::object values) { store_footing(object.data, values); },
          "The tower footing resistance distribution: ten values in ohms, footing[k - 1] the\n"
          "resistance that 10 k percent of the towers exceed (footing[0]: 10 %, footing[9]:\n"
          "100 %). Set one value, or all ten from a sequence.");

  bind_table<PhaseRow>(module, "PhaseTable",
                       "The phase table of a line: a sequence of Phase rows.");
  bind_table<ShieldWireRow>(module, "ShieldWireTable",
                            "The shield wire table of a line: a sequence of ShieldWire rows.");
  bind_table<ExposedRow>(module, "ExposedTable",
                         "The exposed conductors of a line: a sequence of Exposed rows.");

  py::class_<PhaseRow> phase(module, "Phase", "One phase of a line's phase table.");
  bind_row_columns<PhaseRow>(phase, phase_columns());
  phase
      .def_property(
          "kind",
          [](const PhaseRow& row) { return text_to_python(row.line->data.phase_kind[row.slot]); },
          [](const PhaseRow& row, py::object value) {
            store_phase_kind(row.line->data, row.slot, value);
          },
          "'AC' or 'DC' ('ac' and 'dc' are stored in capitals; any other text as given).")
      .def("__repr__", [](const PhaseRow& row) {
        return row_repr("Phase", row, phase_columns()) + " kind=" +
               std::string(py::repr(text_to_python(row.line->data.phase_kind[row.slot]))) + ">";
      });

  py::class_<ShieldWireRow> wire(module, "ShieldWire", "One shield wire of a line.");
  bind_row_columns<ShieldWireRow>(wire, shield_wire_columns(), "sw_");
  wire.def("__repr__", [](const ShieldWireRow& row) {
    return row_repr("ShieldWire", row, shield_wire_columns()) + ">";
  });

  py::class_<ExposedRow> exposed(module, "Exposed",
                                 "One exposed conductor the shielding calculation checks.");
  bind_row_columns<ExposedRow>(exposed, exposed_columns());
  exposed.def("__repr__", [](const ExposedRow& row) {
    return row_repr("Exposed", row, exposed_columns()) + ">";
  });

  py::class_<Footing>(module, "Footing",
                      "The ten footing resistance values of a line, in ohms (see Line.footing).")
      .def("__len__", [](const Footing&) { return FOOTING_VALUES; })
      .def(
          "__getitem__",
          [](const Footing& footing, py::ssize_t index) {
            return double{footing.line->data.footing_percentile[footing_slot(index)]};
          },
          py::arg("index"))
      .def(
          "__setitem__",
          [](const Footing& footing, py::ssize_t index, py::object value) {
            footing.line->data.footing_percentile[footing_slot(index)] =
                entered_python_number("footing", value, "footing_value");
          },
          py::arg("index"), py::arg("value"))
      .def("__iter__",
           [](const Footing& footing) { return py::iter(footing_list(footing.line->data)); })
      .def(
          "tolist", [](const Footing& footing) { return footing_list(footing.line->data); },
          "The ten values as a list.")
      .def(
          "__eq__",
          [](const Footing& footing, py::object other) {
            if (!py::isinstance<py::iterable>(other)) return false;
            return footing_list(footing.line->data)
                .equal(py::list(py::iterable(py::reinterpret_borrow<py::object>(other))));
          },
          py::is_operator())
      .def("__repr__", [](const Footing& footing) {
        return std::string(py::repr(footing_list(footing.line->data)));
      });

  module.def(
      "read_line", [](py::object path) { return read_line_file(path_from_python(path)); },
      py::arg("path"),
      "Read a line data file as the programs read it (all or nothing). LineFileError for a\n"
      "file that is missing or damaged, with the step, code and words taven-study gives.");
}

}  // namespace taven::python
