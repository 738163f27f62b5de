// taven.run, taven.run_many and taven.sweep: taven-study's run and sweep
// from Python, on several threads with the interpreter free meanwhile.
#include "python/run_functions.h"

#include <pybind11/stl.h>

#include "parallel/ordered_parallel_map.h"
#include "python/arguments.h"
#include "python/errors.h"
#include "python/line_binding.h"
#include "python/text_conversion.h"
#include "study/questions/field_values.h"
#include "study/questions/grid_sweep.h"
#include "study/questions/question_points.h"
#include "study/questions/sweep.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// An item of run_many: a line given, or the name of a file to read.
struct RunItem {
  bool read_file = false;
  std::string file;
  LineData line;
};

RecordHandle run_item(const RunItem& item, const study::StudyOptions& options) {
  if (!item.read_file)
    return std::make_shared<RunRecord>(computed_record(item.file, item.line, options));
  std::string error;
  const std::optional<LineData> line = study::read_study_line(item.file, error);
  if (line) return std::make_shared<RunRecord>(computed_record(item.file, *line, options));
  auto record = std::make_shared<RunRecord>();
  record->options = options;
  record->row.file = item.file;
  record->row.error = error;
  return record;
}

// The values of a sweep's field: "START:STOP:STEP" as taven-study's --vary
// gives them, or the numbers given, each refused as --vary refuses it.
study::SweepValues sweep_field_values(const char* argument, study::SweepField field,
                                      py::handle values) {
  const std::string name(study::sweep_field_info(field).name);
  if (PyUnicode_Check(values.ptr())) {
    std::string error;
    const std::optional<study::SweepRange> range =
        study::parse_sweep(name + "=" + text_argument(argument, values), error);
    if (!range) throw py::value_error(error);
    return study::SweepValues(*range);
  }
  if (!py::isinstance<py::iterable>(values) || PyBytes_Check(values.ptr()))
    throw py::type_error(std::string(argument) +
                         " must be 'START:STOP:STEP' or a sequence of numbers, not " +
                         type_name(values));
  std::vector<double> numbers;
  for (py::handle value : py::reinterpret_borrow<py::iterable>(values))
    numbers.push_back(number_argument(std::string(argument) + " of " + name, value));
  study::SweepValues listed(field, std::move(numbers));
  if (auto refused = study::range_refused(listed)) throw py::value_error(*refused);
  return listed;
}

study::SweepField field_argument(const char* argument, py::handle field) {
  const std::string name = text_argument(argument, field);
  const study::SweepFieldInfo* info = study::find_sweep_field(name);
  if (info == nullptr) throw py::value_error(study::unknown_field_message(name));
  return info->field;
}

}  // namespace

RecordHandle run_line(const LineHandle& line, const study::StudyOptions& options) {
  auto record = std::make_shared<RunRecord>();
  record->line = line->data;
  record->options = options;
  std::optional<RunTimeError> fault;
  {
    py::gil_scoped_release release;
    try {
      record->rates = study::study_line_rates(record->line, options);
    } catch (const RunTimeError& error) {
      fault = error;
    }
  }
  if (fault) {
    const std::string text = study::study_results_text(record->line, options).text;
    raise_calculation_error(line->file.empty() ? study::run_time_error_text(*fault)
                                               : study::describe_error(line->file, *fault),
                            *fault, text);
  }
  record->row = study::computed_row(line->file, record->line, *record->rates);
  return record;
}

void bind_runs(py::module_& module) {
  module.def(
      "run",
      [](py::object line, py::object build, py::object beta) {
        const study::StudyOptions options = run_options(build, beta);
        return run_line(line_argument(line), options);
      },
      py::arg("line"), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      "Compute a line (a Line, or the path of a line data file) as a run of taven does with\n"
      "the BETA guess accepted, or with the given beta; build '1.6' (or 1.6) uses the\n"
      "formulas of the earlier build. Returns a Result. CalculationError for a calculation\n"
      "fault, with the step and code taven shows; TypeError or ValueError, naming the\n"
      "argument, for an argument taven-study would refuse.");

  module.def(
      "run_many",
      [](py::object lines, py::object build, py::object beta, py::object jobs) {
        const study::StudyOptions options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        if (!py::isinstance<py::iterable>(lines) || PyUnicode_Check(lines.ptr()) ||
            PyBytes_Check(lines.ptr()))
          throw py::type_error("lines must be a sequence of Lines or paths, not " +
                               type_name(lines));
        std::vector<RunItem> items;
        for (py::handle line : py::reinterpret_borrow<py::iterable>(lines)) {
          RunItem item;
          if (py::isinstance<LineObject>(line)) {
            const LineObject& object = py::cast<const LineObject&>(line);
            item.file = object.file;
            item.line = object.data;
          } else {
            item.read_file = true;
            item.file = path_from_python(line, "each of lines");
          }
          items.push_back(std::move(item));
        }
        ResultList results;
        {
          py::gil_scoped_release release;
          results.records.reserve(items.size());
          ordered_parallel_map_indices(
              threads, items.size(), [&](size_t n) { return run_item(items[n], options); },
              [&](RecordHandle& record) { results.records.push_back(std::move(record)); });
        }
        return results;
      },
      py::arg("lines"), py::kw_only(), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      py::arg("jobs") = py::none(),
      "Compute many lines (Line objects, or paths of line data files read as taven-study run\n"
      "reads them) on jobs threads (default: the machine's cores), the interpreter free\n"
      "meanwhile. Returns Results in input order, the same for every number of threads; a\n"
      "line that cannot be read or computed is a failed Result, not an exception.");

  static const std::string sweep_doc =
      "Compute a line with one field set to each of the values, as taven-study sweep does.\n"
      "values is a sequence of numbers, or 'START:STOP:STEP' as --vary takes it.\n"
      "second=(field, values) sweeps a grid, one result per combination, the first field\n"
      "outer; the first field's value is set first. Returns Results in order, computed on\n"
      "jobs threads (default: the machine's cores).\n\nFields:\n" +
      study::sweep_fields_help();
  module.def(
      "sweep",
      [](py::object line_arg, py::object field, py::object values, py::object second,
         py::object build, py::object beta, py::object jobs) {
        const study::StudyOptions options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        std::vector<study::SweepValues> fields;
        fields.push_back(sweep_field_values("values", field_argument("field", field), values));
        if (!second.is_none()) {
          if (!py::isinstance<py::tuple>(second) && !py::isinstance<py::list>(second))
            throw py::type_error("second must be a (field, values) pair, not " + type_name(second));
          const py::sequence pair = py::reinterpret_borrow<py::sequence>(second);
          if (pair.size() != 2)
            throw py::value_error("second must be a (field, values) pair, not " +
                                  std::to_string(pair.size()) + " items");
          fields.push_back(sweep_field_values("second's values",
                                              field_argument("second's field", pair[0]), pair[1]));
          if (auto refused = study::grid_fields_refused(fields[0].field(), fields[1].field()))
            throw py::value_error(*refused);
        }
        const LineHandle line = line_copy(line_arg);
        if (auto refused = study::sweep_refused_for_line(line->data, fields))
          throw py::value_error(*refused);
        ResultList results;
        std::vector<study::SweepField> varied;
        for (const study::SweepValues& f : fields) {
          varied.push_back(f.field());
          results.varied.emplace_back(study::sweep_field_info(f.field()).name);
        }
        const size_t inner = fields.size() > 1 ? fields[1].count() : 1;
        const size_t count = fields[0].count() * inner;
        {
          py::gil_scoped_release release;
          results.records.reserve(count);
          ordered_parallel_map_indices(
              threads, count,
              [&](size_t n) {
                const double a = fields[0][n / inner];
                const std::optional<double> b =
                    fields.size() > 1 ? std::optional<double>(fields[1][n % inner]) : std::nullopt;
                auto record = std::make_shared<RunRecord>(computed_record(
                    line->file, study::sweep_point_line(line->data, varied, a, b), options));
                study::mark_sweep_point(record->row, varied, a, b);
                record->varied = results.varied;
                return record;
              },
              [&](RecordHandle& record) { results.records.push_back(std::move(record)); });
        }
        return results;
      },
      py::arg("line"), py::arg("field"), py::arg("values"), py::kw_only(),
      py::arg("second") = py::none(), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      py::arg("jobs") = py::none(), sweep_doc.c_str());
}

}  // namespace taven::python
