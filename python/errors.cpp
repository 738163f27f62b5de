/*
 * Makes the module's two Python exception classes at import and raises them for faults caught in
 * C++. bind_errors has to run first, because the raise functions call the class pointers it fills,
 * which are null until then. Each raise function builds an instance from the words, sets the step,
 * the code and its own extra attribute, and leaves through raise; the interpreter lock must be
 * held throughout.
 */
#include "python/errors.h"

#include "python/text_conversion.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// The classes, made once when the module is imported and kept for the life
// of the interpreter (the module holds them too).
PyObject* line_file_error = nullptr;
PyObject* calculation_error = nullptr;

PyObject* new_exception(py::module_& module, const char* name, const char* doc) {
  const std::string qualified = std::string("taven.") + name;
  // Gives a new reference, which is never released, so the static pointer stays valid even if a
  // script deletes the name from the module.
  PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, PyExc_Exception, nullptr);
  // On null Python has already set its error, and error_already_set picks that up.
  if (type == nullptr) throw py::error_already_set();
  module.attr(name) = py::handle(type);
  return type;
}

[[noreturn]] void raise(PyObject* type, const py::object& instance) {
  // The instance must be set as Python's current error before the throw, since error_already_set
  // takes its content from there.
  PyErr_SetObject(type, instance.ptr());
  throw py::error_already_set();
}

}  // namespace

void bind_errors(py::module_& module) {
  line_file_error = new_exception(
      module, "LineFileError",
      "A line data file that cannot be read or written.\n\n"
      "str(error) gives the words taven-study gives for the file ('BASE.DAT: ERROR IN LINE\n"
      "3103  ERROR CODE 62' for a file that ends too early, 'BASE.DAT: no such file', or for a\n"
      "failed write the save message of taven, 'BASE.DAT: DISK FULL (ERROR CODE 61)').\n\n"
      "Attributes: step (the step number the programs show after 'ERROR IN LINE'), code (the\n"
      "error code, docs/errors.md lists both) and file (the file name, None for a text read\n"
      "with Line.from_text).");
  calculation_error = new_exception(
      module, "CalculationError",
      "A calculation fault: a run of the line stops where taven would show its termination\n"
      "message.\n\n"
      "str(error) is 'ERROR IN LINE 5217  ERROR CODE 11' with the file name first when the\n"
      "line came from a file, as taven-study reports it. Attributes: step, code (docs/errors.md\n"
      "says what each means) and results_text, the bytes the results file holds at the fault.");
}

void raise_line_file_error(const std::string& words, const RunTimeError& error,
                           const std::optional<std::string>& file) {
  // Calling the class with the words makes them the exception's argument, and so what str(error)
  // shows.
  py::object instance = py::handle(line_file_error)(text_to_python(words));
  instance.attr("step") = error.step();
  instance.attr("code") = error.code();
  instance.attr("file") = file ? py::object(text_to_python(*file)) : py::object(py::none());
  raise(line_file_error, instance);
}

void raise_calculation_error(const std::string& words, const RunTimeError& error,
                             const std::string& results_text) {
  py::object instance = py::handle(calculation_error)(text_to_python(words));
  instance.attr("step") = error.step();
  instance.attr("code") = error.code();
  // Bytes, not str, so the results text reaches Python unchanged whatever its encoding.
  instance.attr("results_text") = py::bytes(results_text);
  raise(calculation_error, instance);
}

}  // namespace taven::python
