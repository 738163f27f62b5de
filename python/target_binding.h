// taven.target and its answer, taven.TargetAnswer.
#pragma once

#include <pybind11/pybind11.h>

namespace taven::python {

void bind_target_answer(pybind11::module_& module);
void bind_target(pybind11::module_& module);

}  // namespace taven::python
