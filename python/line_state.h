// What a pickled Line carries, and the Line rebuilt from it. The state is
// the line data file's text with every single of the data set beside it,
// bit for bit (thunder_hours and the table slots beyond the counts, which
// the file does not hold, included). Unpickling is reading: the text is
// read as Line.from_text reads one, so only what a line data file holds
// comes back, and each single must be finite and, where the file holds the
// field, the very value its text gives; anything else is refused.
#pragma once

#include <pybind11/pybind11.h>

#include "python/line_object.h"

namespace taven::python {

pybind11::tuple line_state(const LineObject& object);

// The Line of a state; ValueError (or LineFileError for its text) when the
// state is not one that line_state gives.
LineObject line_from_state(pybind11::handle state);

}  // namespace taven::python
