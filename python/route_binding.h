// taven.route and taven.RouteAnswer.
#pragma once

#include <pybind11/pybind11.h>

namespace taven::python {

void bind_route_answer(pybind11::module_& module);
void bind_route(pybind11::module_& module);

}  // namespace taven::python
