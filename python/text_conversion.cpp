/*
 * Converts between raw bytes and Python text through CPython's own codecs. All functions here work
 * on Python objects, so the caller must hold the interpreter lock. A null from a codec means a
 * Python exception is pending, which error_already_set carries on to the caller.
 */
#include "python/text_conversion.h"

#include "study/output/study_message.h"
#include "study/output/terminal_text.h"

namespace py = pybind11;

namespace taven::python {

py::str text_to_python(std::string_view bytes) {
  // The call returns a new reference, so it is stolen below; borrowing it would leak. Byte 0xFF
  // becomes U+DCFF, which text_from_python turns back into 0xFF.
  PyObject* text =
      PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

std::string python_repr(std::string_view bytes) {
  return std::string(py::repr(text_to_python(bytes)));
}

std::string python_str(std::string_view bytes) {
  const py::str text = text_to_python(bytes);
  PyObject* shown = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "backslashreplace");
  if (shown == nullptr) throw py::error_already_set();
  return std::string(py::reinterpret_steal<py::bytes>(shown));
}

std::string text_from_python(py::handle text, std::string_view what) {
  if (PyBytes_Check(text.ptr())) return std::string(py::cast<py::bytes>(text));
  if (!PyUnicode_Check(text.ptr()))
    throw py::type_error(std::string(what) + " must be a str or bytes, not " +
                         std::string(py::str(py::type::of(text).attr("__name__"))));
  // Only U+DC80 to U+DCFF turn back into bytes; another lone surrogate, such as U+D800, raises
  // UnicodeEncodeError.
  PyObject* bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (bytes == nullptr) throw py::error_already_set();
  return std::string(py::reinterpret_steal<py::bytes>(bytes));
}

std::string path_from_python(py::handle path, std::string_view what) {
  const py::object os = py::module_::import("os");
  const bool path_like = PyUnicode_Check(path.ptr()) || PyBytes_Check(path.ptr()) ||
                         py::isinstance(path, os.attr("PathLike"));
  if (!path_like)
    throw py::type_error(std::string(what) + " must be a str, bytes or os.PathLike, not " +
                         std::string(py::str(py::type::of(path).attr("__name__"))));
  // Uses Python's file system encoding, which need not be UTF-8.
  const py::object encoded = os.attr("fsencode")(path);
  if (!PyBytes_Check(encoded.ptr()))
    throw py::type_error(std::string(what) + " must name a file as a str or bytes");
  std::string name(py::reinterpret_borrow<py::bytes>(encoded));
  // C file calls stop at a NUL, so "A.DAT\0B" would open A.DAT.
  if (name.find('\0') != std::string::npos)
    throw py::value_error(std::string(what) + " holds a NUL byte, which no file name can hold: " +
                          study::terminal_safe_text(study::quoted_excerpt(name)));
  return name;
}

}  // namespace taven::python
