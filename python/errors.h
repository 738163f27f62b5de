// The module's exceptions: a line data file that cannot be read or written
// (LineFileError) and a calculation fault (CalculationError), each with the
// step and error code the programs show and the words they give.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "core/run_time_error.h"

namespace taven::python {

void bind_errors(pybind11::module_& module);

// Raise the Python exception (these throw pybind11::error_already_set).
[[noreturn]] void raise_line_file_error(const std::string& words, const RunTimeError& error,
                                        const std::optional<std::string>& file);
[[noreturn]] void raise_calculation_error(const std::string& words, const RunTimeError& error,
                                          const std::string& results_text);

}  // namespace taven::python
