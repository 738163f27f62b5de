/*
 * Converts Python arguments to the types of the design questions and back to names. Each argument
 * is first taken as text or a number, which settles its type, and then checked by the study code,
 * whose own message becomes the ValueError.
 */
#include "python/question_arguments.h"

#include "core/number_format.h"
#include "python/arguments.h"

namespace py = pybind11;

namespace taven::python {

study::RateChoice rate_choice_argument(py::handle rate, py::handle units,
                                       const std::vector<study::RateKind>& rates) {
  const std::string rate_name = text_argument("rate", rate);
  const std::string units_name = text_argument("units", units);
  // The check comes first, so rate_choice receives only names that it has passed, from the rates
  // this question allows.
  if (auto refused = study::rate_choice_refused(rate_name, units_name, rates))
    throw py::value_error(*refused);
  return study::rate_choice(rate_name, units_name);
}

study::SweepField field_argument(const char* argument, py::handle field) {
  const std::string name = text_argument(argument, field);
  const study::SweepFieldInfo* info = study::find_sweep_field(name);
  if (info == nullptr) throw py::value_error(study::unknown_field_message(name));
  return info->field;
}

std::string ohms_text(const char* argument, py::handle value) {
  // A str keeps its digits as typed; a number such as 12.5 becomes "12.5".
  if (PyUnicode_Check(value.ptr())) return text_argument(argument, value);
  return shortest_decimal(number_argument(argument, value));
}

std::string rate_kind_name(study::RateKind kind) {
  switch (kind) {
    case study::RateKind::backflash:
      return "backflash";
    case study::RateKind::shielding:
      return "shielding";
    // Leaves the switch for the final return, which gives every path a value.
    case study::RateKind::total:
      break;
  }
  return "total";
}

std::string rate_units_name(study::RateUnits units) {
  return units == study::RateUnits::mi ? "mi" : "km";
}

}  // namespace taven::python
