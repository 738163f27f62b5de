// taven.footing: taven-study's footing question from Python.
#pragma once

#include <pybind11/pybind11.h>

namespace taven::python {

void bind_footing(pybind11::module_& module);

}  // namespace taven::python
