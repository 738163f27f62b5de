// taven.run, taven.run_many and taven.sweep.
#pragma once

#include <pybind11/pybind11.h>

#include "python/line_object.h"
#include "python/run_record.h"

namespace taven::python {

void bind_run(pybind11::module_& module);
void bind_run_many(pybind11::module_& module);
void bind_sweep(pybind11::module_& module);

// The run of one line; CalculationError for a calculation fault.
RecordHandle run_line(const LineHandle& line, const study::StudyOptions& options);

}  // namespace taven::python
