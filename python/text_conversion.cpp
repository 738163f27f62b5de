/*
 * Converts between C++ byte strings and Python texts with CPython's codecs, handing each new
 * reference to a pybind11 object that releases it.
 */
#include "python/text_conversion.h"

namespace py = pybind11;

namespace taven::python {

py::str text_to_python(std::string_view bytes) {
  // For example, a stray byte 0xE9 becomes the lone surrogate U+DCE9, which text_from_python turns
  // back into 0xE9.
  PyObject* text =
      PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

std::string text_from_python(py::handle text, std::string_view what) {
  if (PyBytes_Check(text.ptr())) return std::string(py::cast<py::bytes>(text));
  if (!PyUnicode_Check(text.ptr()))
    throw py::type_error(std::string(what) + " must be a str or bytes, not " +
                         std::string(py::str(py::type::of(text).attr("__name__"))));
  PyObject* bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (bytes == nullptr) throw py::error_already_set();
  return std::string(py::reinterpret_steal<py::bytes>(bytes));
}

std::string path_from_python(py::handle path) {
  // os.fsencode applies Python's own file system encoding, which need not be UTF-8.
  const py::object name = py::module_::import("os").attr("fsencode")(path);
  return std::string(py::cast<py::bytes>(name));
}

}  // namespace taven::python
