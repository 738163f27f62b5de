// taven.Result (one computed line, or one value of a sweep) and
// taven.Results (many, in input order, with rows and to_frame).
#pragma once

#include <pybind11/pybind11.h>

namespace taven::python {

void bind_result(pybind11::module_& module);
void bind_results(pybind11::module_& module);

}  // namespace taven::python
