// The arguments of the module's functions, converted from what Python gives
// with the module's own words: a wrong type is a TypeError and a value no
// question takes a ValueError, each naming the argument and what it takes,
// never the binding library's message.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <string_view>

#include "study/lines/line_study.h"

namespace taven::python {

// The type of a Python value as a message names it ("NoneType", "list").
std::string type_name(pybind11::handle value);

// A real number: an int or a float (or anything with __float__ or
// __index__, such as NumPy's numbers); TypeError for None, a text, a
// complex, a bool or anything else, ValueError for an int too large for a
// float.
double number_argument(std::string_view name, pybind11::handle value);
std::optional<double> optional_number_argument(std::string_view name, pybind11::handle value);

// A whole number (an int) from low to high.
long whole_argument(std::string_view name, pybind11::handle value, long low, long high);

// A str.
std::string text_argument(std::string_view name, pybind11::handle value);

// The build: "1.7" or "1.6", or the number 1.7 or 1.6.
std::string build_argument(pybind11::handle value);

// A run's options: the build's formulas and texts, and the BETA (None: the
// guess is accepted, as taven-study without --beta), refused as taven-study
// refuses them.
study::StudyOptions run_options(pybind11::handle build, pybind11::handle beta);

// The number of threads: the machine's cores for None; ValueError outside
// 1 to the most a study takes.
unsigned thread_count(pybind11::handle jobs);

}  // namespace taven::python
