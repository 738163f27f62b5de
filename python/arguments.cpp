/*
 * Converts the Python arguments of the module's functions to C++ values. Each converter tests the
 * type first, then converts, then checks the range, and throws a pybind11 type_error or
 * value_error that names the argument. An error left pending by the Python C API is cleared before
 * that throw, so that two errors never overlap. The converters call into Python, so the caller
 * must hold the GIL.
 */
#include "python/arguments.h"

#include <cmath>

#include "parallel/ordered_parallel_map.h"
#include "study/output/study_message.h"
#include "study/questions/field_values.h"

namespace py = pybind11;

namespace taven::python {

std::string type_name(py::handle value) {
  return std::string(py::str(py::type::of(value).attr("__name__")));
}

namespace {

// The text a message quotes of a str: a short excerpt of it.
std::string quoted_text(py::handle value) {
  PyObject* bytes = PyUnicode_AsEncodedString(value.ptr(), "utf-8", "backslashreplace");
  if (bytes == nullptr) {
    PyErr_Clear();
    return "''";
  }
  // Stealing takes over the new reference, so the bytes object is released once its text is
  // copied.
  const std::string text(py::reinterpret_steal<py::bytes>(bytes));
  return study::quoted_excerpt(text);
}

[[noreturn]] void not_a(std::string_view name, std::string_view takes, py::handle value) {
  std::string what = type_name(value);
  if (PyUnicode_Check(value.ptr())) what = "a text, " + quoted_text(value);
  throw py::type_error(std::string(name) + " must be " + std::string(takes) + ", not " + what);
}

}  // namespace

double number_argument(std::string_view name, py::handle value) {
  PyObject* object = value.ptr();
  // tp_as_number is null for a type without number methods; nb_float is the slot that __float__
  // fills.
  const PyNumberMethods* methods = Py_TYPE(object)->tp_as_number;
  const bool has_float = methods != nullptr && methods->nb_float != nullptr;
  const bool number =
      !PyBool_Check(object) && !PyComplex_Check(object) &&
      (PyFloat_Check(object) || PyLong_Check(object) || PyIndex_Check(object) || has_float);
  if (!number) not_a(name, "a number", value);
  PyObject* as_float = PyNumber_Float(object);
  if (as_float == nullptr) {
    // An int such as 10**400 is of the right type but too large, so it is a ValueError; another
    // failure, such as a __float__ that raises, is reported as a wrong type.
    if (PyErr_ExceptionMatches(PyExc_OverflowError)) {
      PyErr_Clear();
      throw py::value_error(std::string(name) +
                            " must be a number that a float holds, not an int that large");
    }
    PyErr_Clear();
    not_a(name, "a number", value);
  }
  const double result = PyFloat_AsDouble(as_float);
  Py_DECREF(as_float);
  return result;
}

std::optional<double> optional_number_argument(std::string_view name, py::handle value) {
  if (value.is_none()) return std::nullopt;
  return number_argument(name, value);
}

long whole_argument(std::string_view name, py::handle value, long low, long high) {
  // A float such as 3.0 has no __index__ and is refused, not truncated.
  if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr()))
    not_a(name, "a whole number", value);
  int overflow = 0;
  const long number = PyLong_AsLongAndOverflow(value.ptr(), &overflow);
  // -1 is also a valid result, so only a pending exception marks a failure.
  if (number == -1 && PyErr_Occurred()) {
    PyErr_Clear();
    not_a(name, "a whole number", value);
  }
  // On overflow number is -1, which may lie within the range, so the overflow flag has to be
  // tested too.
  if (overflow != 0 || number < low || number > high)
    throw py::value_error(std::string(name) + " must be from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not " + std::string(py::str(value)));
  return number;
}

std::string text_argument(std::string_view name, py::handle value) {
  if (!PyUnicode_Check(value.ptr())) not_a(name, "a str", value);
  Py_ssize_t size = 0;
  // The buffer belongs to the str, so it is copied; the explicit size keeps embedded NUL
  // characters.
  const char* text = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (text == nullptr) {
    PyErr_Clear();
    throw py::value_error(std::string(name) + " must be a text of characters, not lone surrogates");
  }
  return std::string(text, static_cast<size_t>(size));
}

std::string build_argument(py::handle value) {
  const char* takes = "'1.7' or '1.6' (or the number 1.7 or 1.6)";
  if (PyUnicode_Check(value.ptr())) {
    std::string build = text_argument("build", value);
    if (build == "1.7" || build == "1.6") return build;
    throw py::value_error(std::string("build must be ") + takes + ", not " +
                          study::quoted_excerpt(build));
  }
  // An int is neither a str nor a float and ends at the TypeError below.
  if (PyFloat_Check(value.ptr())) {
    const double number = PyFloat_AsDouble(value.ptr());
    if (number == 1.7) return "1.7";
    if (number == 1.6) return "1.6";
    throw py::value_error(std::string("build must be ") + takes + ", not " +
                          std::string(py::repr(value)));
  }
  not_a("build", takes, value);
}

study::StudyOptions run_options(py::handle build, py::handle beta) {
  const std::string name = build_argument(build);
  const std::optional<double> given = optional_number_argument("beta", beta);
  if (given) {
    if (auto refused = study::beta_refused(*given)) throw py::value_error(*refused);
  }
  return study::study_options_for(name, given);
}

unsigned thread_count(py::handle jobs) {
  if (jobs.is_none()) return usable_cpus();
  return static_cast<unsigned>(whole_argument("jobs", jobs, 1, static_cast<long>(MAX_JOBS)));
}

}  // namespace taven::python
