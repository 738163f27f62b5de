// taven.Line and its tables (phases, shield wires, exposed conductors,
// footing values), read_line and base_case.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "python/line_object.h"

namespace taven::python {

void bind_line(pybind11::module_& module);
void bind_read_line(pybind11::module_& module);

// A line data file read as the programs read it; LineFileError when it
// cannot be.
LineHandle read_line_file(const std::string& path);

// A Line given to a function (used as it is), or a path to read.
LineHandle line_argument(pybind11::handle line_or_path);

// The same as a line of its own: what a computation reads while the
// interpreter, and so the caller's Line, is free.
LineHandle line_copy(pybind11::handle line_or_path);

}  // namespace taven::python
