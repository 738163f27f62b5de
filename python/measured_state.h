// Measured tower footings as a pickle carries them, and back: each value
// taken again as a measured value is taken (a positive resistance a line
// data file holds), each row a row of a file.
#pragma once

#include <pybind11/pybind11.h>

#include "core/numbers.h"
#include "study/footing/measured_footings.h"

namespace taven::python {

pybind11::tuple measured_state(const study::MeasuredFootings& measured);
study::MeasuredFootings measured_from_state(pybind11::handle state);

// A measured value, or the footing of a treated tower, from its number.
Single measured_ohms(pybind11::handle value);

}  // namespace taven::python
