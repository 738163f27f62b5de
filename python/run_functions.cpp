// taven.run, taven.run_many and taven.sweep: taven-study's run and sweep
// from Python, on several threads with the interpreter free meanwhile.
#include "python/run_functions.h"

#include <pybind11/stl.h>

#include "python/errors.h"
#include "python/line_binding.h"
#include "python/run_options.h"
#include "python/text_conversion.h"
#include "study/lines/ordered_parallel_map.h"
#include "study/questions/field_values.h"
#include "study/questions/grid_sweep.h"
#include "study/questions/sweep.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// An item of run_many: a line given, or the name of a file to read.
struct RunItem {
  // When true, file is a path still to be opened and line holds nothing of use yet; when false,
  // line is ready and file is only the name to report.
  bool read_file = false;
  std::string file;
  LineData line;
};

// Called on the worker threads with the interpreter released, so it must not touch a Python
// object. Files are opened here rather than when the items are gathered, which spreads the reading
// over the threads too.
RecordHandle run_item(const RunItem& item, const study::StudyOptions& options) {
  if (!item.read_file)
    return std::make_shared<RunRecord>(computed_record(item.file, item.line, options));
  std::string error;
  const std::optional<LineData> line = study::read_study_line(item.file, error);
  if (line) return std::make_shared<RunRecord>(computed_record(item.file, *line, options));
  // A file that cannot be read still takes its place in the results: the record carries the
  // options, the file name and the error, and has no rates.
  auto record = std::make_shared<RunRecord>();
  record->options = options;
  record->row.file = item.file;
  record->row.error = error;
  return record;
}

// The values of a sweep's field: "START:STOP:STEP" as taven-study's --vary
// gives them, or the numbers given.
std::vector<double> sweep_field_values(const study::SweepFieldInfo& info, py::object values) {
  // This test has to come first: a str can be iterated as well, and would otherwise be taken
  // character by character.
  if (PyUnicode_Check(values.ptr())) {
    std::string error;
    // parse_sweep takes field and range as one text, so '1:3:1' is passed as the field's name, an
    // equals sign and 1:3:1.
    const std::string text = std::string(info.name) + "=" + py::cast<std::string>(values);
    const std::optional<study::SweepRange> range = study::parse_sweep(text, error);
    if (!range) throw py::value_error(error);
    return study::sweep_values(*range);
  }
  std::vector<double> numbers;
  // A single refused number ends the whole call before anything is computed. An empty sequence is
  // accepted and gives no values.
  for (py::handle value : py::iterable(py::reinterpret_borrow<py::object>(values))) {
    const double number = py::cast<double>(value);
    if (auto refused = study::value_refused(info.field, number)) throw py::value_error(*refused);
    numbers.push_back(number);
  }
  return numbers;
}

// Checks first that the name is known, then that the field can be varied for this particular line.
const study::SweepFieldInfo& sweep_field(const LineData& line, const std::string& name) {
  const study::SweepFieldInfo* info = study::find_sweep_field(name);
  if (info == nullptr) throw py::value_error(study::unknown_field_message(name));
  if (auto refused = study::field_refused(line, info->field)) throw py::value_error(*refused);
  return *info;
}

}  // namespace

RecordHandle run_line(const LineHandle& line, const study::StudyOptions& options) {
  auto record = std::make_shared<RunRecord>();
  // Copied while the interpreter is still held: once it is released, another Python thread may
  // change the caller's Line. The result also keeps the line as it was computed.
  record->line = line->data;
  record->options = options;
  // Carries the fault out of the released block, since a Python exception can only be raised with
  // the interpreter held again.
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
    // The results text is made only after a fault, to go with the exception.
    const std::string text = study::study_results_text(record->line, options).text;
    raise_calculation_error(
        line->file.empty() ? study::error_words(*fault) : study::describe_error(line->file, *fault),
        *fault, text);
  }
  // Reached only without a fault, so the rates are set and may be dereferenced.
  record->row = study::computed_row(line->file, record->line, *record->rates);
  return record;
}

void bind_runs(py::module_& module) {
  module.def(
      "run",
      [](py::object line, const std::string& build, std::optional<double> beta) {
        return run_line(line_argument(line), run_options(build, beta));
      },
      py::arg("line"), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      "Compute a line (a Line, or the path of a line data file) as a run of taven does with\n"
      "the BETA guess accepted, or with the given beta; build '1.6' uses the formulas of the\n"
      "earlier build. Returns a Result. CalculationError for a calculation fault, with the\n"
      "step and code taven shows.");

  module.def(
      "run_many",
      [](py::iterable lines, const std::string& build, std::optional<double> beta,
         std::optional<int> jobs) {
        // The options and the thread count are checked before the lines are iterated, so a wrong
        // argument does not use up a generator.
        const study::StudyOptions options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        std::vector<RunItem> items;
        // Iterating may run Python code, so all items are gathered before the interpreter is
        // released.
        for (py::handle line : lines) {
          RunItem item;
          if (py::isinstance<LineObject>(line)) {
            const LineObject& object = py::cast<const LineObject&>(line);
            item.file = object.file;
            // A copy, so that the threads never read a Line that Python code can change meanwhile.
            item.line = object.data;
          } else {
            item.read_file = true;
            item.file = path_from_python(line);
          }
          items.push_back(std::move(item));
        }
        ResultList results;
        {
          // The block ends before the results are handed back, as turning them into Python objects
          // needs the interpreter.
          py::gil_scoped_release release;
          results.records.reserve(items.size());
          // The push_back has no lock of its own: it relies on the map handing over the records
          // one at a time, in index order.
          study::ordered_parallel_map_indices(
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

  // The field list is appended from the study code, so the help follows the fields that can be
  // swept.
  static const std::string sweep_doc =
      "Compute a line with one field set to each of the values, as taven-study sweep does.\n"
      "values is a sequence of numbers, or 'START:STOP:STEP' as --vary takes it.\n"
      "second=(field, values) sweeps a grid, one result per combination, the first field\n"
      "outer; the first field's value is set first. Returns Results in order, computed on\n"
      "jobs threads (default: the machine's cores).\n\nFields:\n" +
      study::sweep_fields_help();
  module.def(
      "sweep",
      [](py::object line_arg, const std::string& field, py::object values,
         std::optional<std::pair<std::string, py::object>> second, const std::string& build,
         std::optional<double> beta, std::optional<int> jobs) {
        // The threads read this line by reference while the interpreter is free, so it must not be
        // the caller's own.
        const LineHandle line = line_copy(line_arg);
        const study::StudyOptions options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        const study::SweepFieldInfo& first_info = sweep_field(line->data, field);
        const std::vector<double> outer = sweep_field_values(first_info, values);
        ResultList results;
        results.varied = {std::string(first_info.name)};
        // The values are already listed in outer, so the range only carries the field.
        study::SweepRange first_range{first_info.field, 0, 0, 0};
        std::optional<study::SweepRange> second_range;
        // One placeholder value lets a sweep of one field use the grid arithmetic below: count is
        // then outer.size(), and b is not used.
        std::vector<double> inner = {0};
        if (second) {
          const study::SweepFieldInfo& info = sweep_field(line->data, second->first);
          if (auto refused = study::grid_fields_refused(first_info.field, info.field))
            throw py::value_error(*refused);
          inner = sweep_field_values(info, second->second);
          second_range = study::SweepRange{info.field, 0, 0, 0};
          results.varied.push_back(std::string(info.name));
        }
        // An empty list on either side makes this 0, so the division by inner.size() below is
        // never reached with a zero.
        const size_t count = outer.size() * inner.size();
        {
          py::gil_scoped_release release;
          results.records.reserve(count);
          study::ordered_parallel_map_indices(
              threads, count,
              [&](size_t n) {
                // The second field runs fastest. With outer {200, 300} and inner {10, 20, 30}, n =
                // 4 gives 4 / 3 = 1 and 4 % 3 = 1, so a is 300 and b is 20.
                const double a = outer[n / inner.size()];
                const double b = inner[n % inner.size()];
                // Each combination starts from the unvaried line, not from the one before, so the
                // records do not depend on which thread computes them or when.
                const LineData varied =
                    second_range
                        ? study::apply_grid_values(line->data, first_range, a, *second_range, b)
                        : study::apply_sweep_value(line->data, first_range.field, a);
                auto record =
                    std::make_shared<RunRecord>(computed_record(line->file, varied, options));
                // The values must be in the row before varied_values_text reads them there for the
                // error text.
                record->row.varied_value = a;
                if (second_range) record->row.second_varied_value = b;
                study::name_values_in_error(record->row,
                                            study::varied_values_text(record->row, results.varied));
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
