// The Python module taven: line data files, the calculation and
// taven-study's questions, on the same code as the programs.
#include <pybind11/pybind11.h>

#include "python/design_questions.h"
#include "python/errors.h"
#include "python/footing_binding.h"
#include "python/line_binding.h"
#include "python/route_binding.h"
#include "python/run_functions.h"
#include "python/run_record.h"

PYBIND11_MODULE(taven, module) {
  module.doc() =
      "taven: the lightning performance of overhead transmission lines, from Python.\n\n"
      "The same calculation as the programs taven (build 1.7), taven16 (1.6) and taven-study,\n"
      "with the same figures and files: read_line and Line for line data files and their\n"
      "fields, run, run_many and sweep for the figures (Result, Results, to_frame), target,\n"
      "sensitivity and footing for taven-study's design questions, route for a line of many\n"
      "sections. docs/python.md shows a study.";
  module.attr("__version__") = "1.7";
  taven::python::bind_errors(module);
  taven::python::bind_line(module);
  taven::python::bind_records(module);
  taven::python::bind_runs(module);
  taven::python::bind_questions(module);
  taven::python::bind_footing(module);
  taven::python::bind_route(module);
}
