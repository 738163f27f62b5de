// taven.footing and its answer, taven.FootingAnswer.
#pragma once

#include <pybind11/pybind11.h>

namespace taven::python {

void bind_footing_answer(pybind11::module_& module);
void bind_footing(pybind11::module_& module);

}  // namespace taven::python
