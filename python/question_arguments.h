// The arguments the design questions share, converted and refused as
// taven-study refuses them.
#pragma once

#include <pybind11/pybind11.h>

#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"

namespace taven::python {

// The rate and units a question compares.
study::RateChoice rate_choice_argument(pybind11::handle rate, pybind11::handle units,
                                       const std::vector<study::RateKind>& rates = {
                                           study::RateKind::total, study::RateKind::backflash,
                                           study::RateKind::shielding});

// A field of a question by its name, as --vary names it.
study::SweepField field_argument(const char* argument, pybind11::handle field);

// The text of a resistance given as a str (as it is) or a number (its
// shortest decimal), for the rules that read it as a measured value is read.
std::string ohms_text(const char* argument, pybind11::handle value);

// "total", "km": the names of a choice, as the arguments give them.
std::string rate_kind_name(study::RateKind kind);
std::string rate_units_name(study::RateUnits units);

}  // namespace taven::python
