// Texts between the line data set and Python: a line data file holds bytes,
// Python holds str. Bytes are read as UTF-8, any byte that is not kept as a
// lone surrogate (Python's "surrogateescape"), so every byte of a name comes
// back unchanged; a str is stored the same way, and bytes as they are.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

namespace taven::python {

pybind11::str text_to_python(std::string_view bytes);

// The text as Python's repr() and str() of that str show it ('BASE.DAT'
// quoted, a byte that is not UTF-8 as \udcNN).
std::string python_repr(std::string_view bytes);
std::string python_str(std::string_view bytes);

// A str or bytes as bytes; TypeError for anything else.
std::string text_from_python(pybind11::handle text, std::string_view what);

// A path (str, bytes or os.PathLike) as the bytes of the file name;
// TypeError naming the argument for anything else, ValueError for a name
// that holds a NUL byte (no file name does: it is never cut there).
std::string path_from_python(pybind11::handle path, std::string_view what = "path");

}  // namespace taven::python
