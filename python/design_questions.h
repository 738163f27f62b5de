// taven.target and taven.sensitivity.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "python/run_record.h"
#include "study/questions/rate_choice.h"

namespace taven::python {

void bind_questions(pybind11::module_& module);

}  // namespace taven::python
