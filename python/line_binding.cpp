/*
 * Makes a LineObject usable from Python as taven.Line and turns texts, paths and Lines given by a
 * caller into line handles. A getter converts the stored value to a Python one; a setter of the
 * line's data passes it to a store function, which checks and writes it, and then marks the line
 * as changed. A RunTimeError from reading or writing becomes a LineFileError on the way out.
 * Python and C++ share each line through LineHandle, so a handle passed on is the same line, not a
 * copy.
 */
#include "python/line_binding.h"

#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/line_data_file.h"
#include "python/arguments.h"
#include "python/errors.h"
#include "python/line_display.h"
#include "python/line_state.h"
#include "python/line_tables.h"
#include "python/text_conversion.h"
#include "study/lines/line_study.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// Reads into a fresh object, so a text that fails halfway harms no existing line.
// raise_line_file_error has to throw here: were it to return, the partly read object would go out
// as a line. There is no path to report, hence the nullopt.
LineHandle line_of_text(const py::object& data) {
  auto object = std::make_shared<LineObject>();
  try {
    read_line_data_text(text_from_python(data, "data"), object->data,
                        LineFileCheck::line_data_only);
  } catch (const RunTimeError& error) {
    raise_line_file_error(study::run_time_error_text(error), error, std::nullopt);
  }
  return object;
}

// Asks first whether the data can be stored at all, so that no bytes are made from a line the file
// form cannot hold.
py::bytes text_of_line(const LineObject& object) {
  if (auto why = unstorable_line_data(object.data))
    raise_line_file_error(*why, UnstorableLineData(*why), std::nullopt);
  return py::bytes(line_data_file_text(object.data));
}

// The object is const, so saving changes neither its file name nor its changed flag: a line read
// from one file, edited and written to another still names the first and still counts as changed.
void write_line(const LineObject& object, const py::object& path) {
  const std::string name = path_from_python(path);
  try {
    write_line_data_file(name, object.data);
  } catch (const RunTimeError& error) {
    raise_line_file_error(save_error_words(name, error), error, name);
  }
}

// Copies the whole object, so the file name and the changed flag go along with the data.
LineHandle copy_of(const LineObject& object) {
  return std::make_shared<LineObject>(object);
}

// Reading, writing, copying, comparing, showing and pickling a line.
void bind_line_methods(py::class_<LineObject, LineHandle>& line) {
  line.def_static("from_text", &line_of_text, py::arg("data"),
                  "The line of a line data file's text (bytes; a str is taken as UTF-8), read as\n"
                  "taven-study reads a file. LineFileError for a damaged text or one that is not\n"
                  "a line data file.")
      .def("to_text", &text_of_line,
           "The line data file's bytes for this line, as the programs write them (CR LF line\n"
           "ends).")
      .def("write", &write_line, py::arg("path"),
           "Write the line data file, replacing an existing one only once the new one is\n"
           "complete on the disk. LineFileError, with taven's save message, when it cannot be\n"
           "written.")
      .def("copy", &copy_of, "A copy of the line, its own from now on.")
      .def("__copy__", &copy_of)
      .def("__deepcopy__",
           [](const LineObject& object, const py::object&) { return copy_of(object); })
      .def(
          "__eq__",
          [](const LineObject& a, const py::object& b) {
            // Compares the data alone: two lines with different file names or changed flags are
            // equal if their data is. The isinstance test must come first, as the cast would throw
            // for another type; such an object compares as False.
            return py::isinstance<LineObject>(b) && a.data == py::cast<const LineObject&>(b).data;
          },
          py::is_operator())
      .def("__repr__", &line_repr)
      .def("_repr_html_", &line_html)
      .def(py::pickle([](const LineObject& object) { return line_state(object); },
                      [](const py::tuple& state) {
                        return std::make_shared<LineObject>(line_from_state(state));
                      }));
}

// The line's own fields, each stored as its entry screen stores it.
void bind_line_fields(py::class_<LineObject, LineHandle>& line) {
  line.def_property(
          "file", [](const LineObject& object) { return text_to_python(object.file); },
          [](LineObject& object, const py::object& name) {
            // Does not set changed, unlike the setters below, because the name is not part of the
            // line's data.
            object.file = text_from_python(name, "file");
          },
          "The name of the file the line was read from, as given ('' for none): the file\n"
          "column of its rows and the name in its error messages.")
      .def_property_readonly(
          "changed", [](const LineObject& object) { return object.changed; },
          "True once a field was set since the line was read (or made): its figures are no\n"
          "longer those of its file.")
      .def_property(
          "line_name",
          [](const LineObject& object) { return text_to_python(object.data.line_name); },
          [](LineObject& object, const py::object& value) {
            // A refused name throws here, so the flag on the next line is set only after a value
            // was stored. Storing the same name again sets it too.
            store_line_name(object.data, value);
            object.changed = true;
          },
          "The line's name. No commas, as on entry screen 1, and only what a line data file\n"
          "reads back as the same name.");
  for (const NumberField& field : number_fields()) {
    // The lambdas outlive this loop, so they keep a pointer to the table's entry. That is sound
    // because number_fields() returns one static vector that is not altered after it is built; a
    // vector returned by value would leave the pointers dangling.
    const NumberField* f = &field;
    line.def_property(
        field.name,
        [f](const LineObject& object) -> py::object {
          // Widening to double is exact and shows the single precision value as it is: a field set
          // to 0.1 reads back as 0.10000000149011612. Counts and codes go through whole_value to
          // come out as ints.
          const Single value = object.data.*f->member;
          return f->whole ? whole_value(value) : py::float_(double{value});
        },
        [f](LineObject& object, const py::object& value) {
          store_number(object.data, *f, value);
          object.changed = true;
        },
        field.doc);
  }
}

void bind_line_table_fields(py::class_<LineObject, LineHandle>& line) {
  // These getters take the handle instead of a plain reference, so that the table object is made
  // from the shared line itself and not from a copy of its rows.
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
          "footing", [](const LineHandle& object) { return FootingValues{object}; },
          [](LineObject& object, const py::object& values) {
            store_footing(object.data, values);
            object.changed = true;
          },
          "The tower footing resistance distribution: ten values in ohms, footing[k - 1] the\n"
          "resistance that 10 k percent of the towers exceed (footing[0]: 10 %, footing[9]:\n"
          "100 %). Set one value, or all ten from a sequence.");
}

}  // namespace

// The file name is set only after the read has succeeded, and is kept just as the caller gave it,
// without being made absolute.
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

// A Line comes back as the very same object, so later changes by either side are seen by both; a
// path gives a new line. The type is tested before any conversion, so that a number or None gets a
// TypeError naming both accepted forms.
LineHandle line_argument(py::handle line_or_path) {
  if (py::isinstance<LineObject>(line_or_path)) return py::cast<LineHandle>(line_or_path);
  // os.PathLike accepts an object that has __fspath__, such as a pathlib.Path; str and bytes lack
  // it and are tested separately.
  const py::object os = py::module_::import("os");
  if (!PyUnicode_Check(line_or_path.ptr()) && !PyBytes_Check(line_or_path.ptr()) &&
      !py::isinstance(line_or_path, os.attr("PathLike")))
    throw py::type_error("line must be a taven.Line or the path of a line data file, not " +
                         type_name(line_or_path));
  return read_line_file(path_from_python(line_or_path, "line"));
}

// Dereferencing the handle makes the copy that parts the result from the caller's Line; a line
// just read from a path is copied as well. It works on Python objects, so call it while the
// interpreter is still held.
LineHandle line_copy(py::handle line_or_path) {
  return std::make_shared<LineObject>(*line_argument(line_or_path));
}

// The class itself must be registered before its methods are added. The row and table types may
// follow the properties that return them, since pybind11 looks up the conversion when a property
// is read, not when it is defined.
void bind_line(py::module_& module) {
  py::class_<LineObject, LineHandle> line(
      module, "Line",
      "One transmission line's data set: every input of the calculation, in the line's own\n"
      "units (unit_system 1: ft and in, 2: m and mm), as a line data file holds it.\n\n"
      "Made by taven.read_line(path), Line.from_text(data) or line.copy(). Fields are\n"
      "read and set by their names (line.tower_height, line.phases[0].insulation_length,\n"
      "line.footing[3]); the counts and codes (unit_system, phase_count, shield_wire_count,\n"
      "exposed_count, subconductor_count, tower_type, exposed[i].phase and nearest_shield)\n"
      "are ints. A value set is stored as the entry screens store a typed value: the number\n"
      "in single precision, the entry screens' checks (a value they refuse raises ValueError\n"
      "naming the accepted range) and their rules (a sag of 0 is estimated, a tower width\n"
      "below 0.2 is raised, a thunder-day level of 0 is derived from thunder_hours, 'ac' and\n"
      "'dc' become 'AC' and 'DC'). Texts are str: the file's bytes read as UTF-8, any other\n"
      "byte kept as it is (surrogateescape). A Line pickles, every value bit for bit, and is\n"
      "read back as its line data file is read.");
  bind_line_methods(line);
  bind_line_fields(line);
  bind_line_table_fields(line);
  bind_line_tables(module);
  bind_phase_row(module);
  bind_shield_wire_row(module);
  bind_exposed_row(module);
  bind_footing_values(module);
}

// Goes straight to read_line_file, so each call reads the file again and gives a line of its own.
void bind_read_line(py::module_& module) {
  module.def(
      "read_line", [](const py::object& path) { return read_line_file(path_from_python(path)); },
      py::arg("path"),
      "Read a line data file as the programs read it (all or nothing). LineFileError for a\n"
      "file that is missing or damaged, with the step, code and words taven-study gives.");
}

}  // namespace taven::python
