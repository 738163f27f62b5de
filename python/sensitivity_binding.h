// taven.sensitivity and its answer, taven.SensitivityTable.
#pragma once

#include <pybind11/pybind11.h>

namespace taven::python {

void bind_sensitivity_table(pybind11::module_& module);
void bind_sensitivity(pybind11::module_& module);

}  // namespace taven::python
