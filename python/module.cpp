// The Python module taven: line data files, the calculation and
// taven-study's questions, on the same code as the programs.
#include <pybind11/pybind11.h>

#include "python/errors.h"
#include "python/footing_binding.h"
#include "python/line_binding.h"
#include "python/result_binding.h"
#include "python/route_binding.h"
#include "python/run_functions.h"
#include "python/sensitivity_binding.h"
#include "python/target_binding.h"

// Runs when Python imports the module, and fills it by calling one function for each group of
// classes or functions; a binding not called here is absent from Python. An exception from any of
// them makes the import fail, so the module is never half usable.
PYBIND11_MODULE(taven, module) {
  module.doc() =
      "taven: the lightning performance of overhead transmission lines, from Python.\n\n"
      "The same calculation as the programs taven (build 1.7), taven16 (1.6) and taven-study,\n"
      "with the same figures and files: read_line and Line for line data files and their\n"
      "fields, run, run_many and sweep for the figures (Result, Results), target,\n"
      "sensitivity and footing for taven-study's design questions, route for a line of many\n"
      "sections; every answer has rows() and to_frame() (pandas), shows itself as a table\n"
      "in a notebook and pickles. The module's page is python.md among taven's documents\n"
      "(/usr/share/doc/python3-taven/python.md.gz when installed from the Debian package).";
  module.attr("__version__") = "1.7";
  taven::python::bind_errors(module);
  taven::python::bind_line(module);
  taven::python::bind_read_line(module);
  // Result and Results are registered ahead of the functions that give them. pybind11 writes each
  // signature when the function is defined, and a type it does not know yet appears there under
  // its C++ name.
  taven::python::bind_result(module);
  taven::python::bind_results(module);
  taven::python::bind_run(module);
  taven::python::bind_run_many(module);
  taven::python::bind_sweep(module);
  taven::python::bind_target_answer(module);
  taven::python::bind_target(module);
  taven::python::bind_sensitivity_table(module);
  taven::python::bind_sensitivity(module);
  taven::python::bind_footing_answer(module);
  taven::python::bind_footing(module);
  taven::python::bind_route_answer(module);
  taven::python::bind_route(module);
}
