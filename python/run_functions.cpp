// taven.run, taven.run_many and taven.sweep: taven-study's run and sweep
// from Python, on several threads with the interpreter free meanwhile, and
// stopped by Ctrl-C between batches.
#include "python/run_functions.h"

#include <pybind11/stl.h>

#include "parallel/ordered_parallel_map.h"
#include "python/arguments.h"
#include "python/errors.h"
#include "python/interrupt.h"
#include "python/line_binding.h"
#include "python/progress_display.h"
#include "python/question_arguments.h"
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
  // When false, line is already filled in from a Line object. When true, only file is set, and
  // run_item does the reading later, while the interpreter is free.
  bool read_file = false;
  // Taken over from the Line object, so the record can say that the line no longer matches its
  // file. It stays false for a path, which is read fresh.
  bool changed = false;
  std::string file;
  LineData line;
};

// Runs inside computed_in_order with the interpreter released, so it must touch no Python object.
// A file that cannot be read and a calculation fault both come back as records, which lets the
// other items carry on.
RecordHandle run_item(const RunItem& item, const study::StudyOptions& options) {
  if (!item.read_file) {
    auto record = std::make_shared<RunRecord>(computed_record(item.file, item.line, options));
    record->line_changed = item.changed;
    return record;
  }
  std::string error;
  const std::optional<LineData> line = study::read_study_line(item.file, error);
  if (line) return std::make_shared<RunRecord>(computed_record(item.file, *line, options));
  auto record = std::make_shared<RunRecord>();
  // The record's line keeps its default value here and is not an input. This flag makes
  // record_state store None in its place.
  record->has_line = false;
  record->options = options;
  record->row.file = item.file;
  record->row.error = error;
  return record;
}

// Turns the Python sequence into plain C++ items while the interpreter is still held. An item of
// the wrong type is therefore refused before any line is computed.
std::vector<RunItem> run_items(const py::object& lines) {
  // A str or bytes is iterable too. Without this test the single path "a.dat" would be taken as
  // five items, one for each character.
  if (!py::isinstance<py::iterable>(lines) || PyUnicode_Check(lines.ptr()) ||
      PyBytes_Check(lines.ptr()))
    throw py::type_error("lines must be a sequence of Lines or paths, not " + type_name(lines));
  std::vector<RunItem> items;
  for (py::handle line : py::reinterpret_borrow<py::iterable>(lines)) {
    RunItem item;
    if (py::isinstance<LineObject>(line)) {
      const auto& object = py::cast<const LineObject&>(line);
      item.file = object.file;
      // Copies the data, so a later change to the Line from another Python thread does not reach
      // the run.
      item.line = object.data;
      item.changed = object.changed;
    } else {
      item.read_file = true;
      item.file = path_from_python(line, "each of lines");
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Takes only a real bool, so 1 or "yes" raises TypeError. After that check there are just two
// possible objects, and comparing with Py_True is enough.
bool progress_argument(py::handle progress) {
  if (!PyBool_Check(progress.ptr()))
    throw py::type_error("progress must be True or False, not " + type_name(progress));
  return progress.ptr() == Py_True;
}

// Computes `count` records on `threads` threads, in order, with the
// interpreter released: Ctrl-C stops it between batches, `shown` draws the
// progress bar.
template <typename Compute>
ResultList computed_in_order(unsigned threads, size_t count, bool shown, Compute&& compute) {
  // The results, the progress display and the signal check are all made before the interpreter is
  // released. The lambda uses them by reference until without_interpreter returns.
  ResultList results;
  ProgressDisplay progress(count, shown);
  SignalCheck interrupted;
  without_interpreter([&] {
    results.records.reserve(count);
    // Appending relies on the map handing over records one at a time in index order. That is what
    // makes record n the answer to input n, whatever the number of threads.
    ordered_parallel_map_indices(threads, count, compute, [&](RecordHandle& record) {
      results.records.push_back(std::move(record));
      progress.advance();
      // Asked after each record handed over. If it throws, finish and the return below are skipped
      // and the records gathered so far are dropped.
      interrupted();
    });
    progress.finish();
  });
  return results;
}

// The values of a sweep's field: "START:STOP:STEP" as taven-study's --vary
// gives them, or the numbers given, each refused as --vary refuses it.
study::SweepValues sweep_field_values(const char* argument, study::SweepField field,
                                      py::handle values) {
  const std::string name(study::sweep_field_info(field).name);
  // Text is joined to the field's name so that the --vary parser does the checking: for a field
  // named f, "60:100:10" is parsed as "f=60:100:10".
  if (PyUnicode_Check(values.ptr())) {
    std::string error;
    const std::optional<study::SweepRange> range =
        study::parse_sweep(name + "=" + text_argument(argument, values), error);
    if (!range) throw py::value_error(error);
    return study::SweepValues(*range);
  }
  // Iterating bytes gives integers, so b"12" would pass as the numbers 49 and 50 if it were not
  // refused here.
  if (!py::isinstance<py::iterable>(values) || PyBytes_Check(values.ptr()))
    throw py::type_error(std::string(argument) +
                         " must be 'START:STOP:STEP' or a sequence of numbers, not " +
                         type_name(values));
  std::vector<double> numbers;
  for (py::handle value : py::reinterpret_borrow<py::iterable>(values))
    numbers.push_back(number_argument(std::string(argument) + " of " + name, value));
  // The numbers are moved into the sweep values, so the vector must not be used after this. Listed
  // numbers get their range check here, while the text form has its errors from parse_sweep.
  study::SweepValues listed(field, std::move(numbers));
  if (auto refused = study::range_refused(listed)) throw py::value_error(*refused);
  return listed;
}

// The fields of a sweep: the first, and a grid's second (field, values).
std::vector<study::SweepValues> sweep_fields(py::handle field, py::handle values,
                                             py::handle second) {
  // The order matters: sweep_results takes the first entry as the outer field and the second, if
  // there is one, as the inner field.
  std::vector<study::SweepValues> fields;
  fields.push_back(sweep_field_values("values", field_argument("field", field), values));
  if (second.is_none()) return fields;
  // Only a tuple or list will do, since a two-character string also has length 2 and would be
  // split into a field and its values.
  if (!py::isinstance<py::tuple>(second) && !py::isinstance<py::list>(second))
    throw py::type_error("second must be a (field, values) pair, not " + type_name(second));
  const auto pair = py::reinterpret_borrow<py::sequence>(second);
  if (pair.size() != 2)
    throw py::value_error("second must be a (field, values) pair, not " +
                          std::to_string(pair.size()) + " items");
  fields.push_back(
      sweep_field_values("second's values", field_argument("second's field", pair[0]), pair[1]));
  // Each field has passed its own checks by now. This one looks at the two together, so it has to
  // come last.
  if (auto refused = study::grid_fields_refused(fields[0].field(), fields[1].field()))
    throw py::value_error(*refused);
  return fields;
}

ResultList sweep_results(const LineObject& line, const std::vector<study::SweepValues>& fields,
                         const study::StudyOptions& options, unsigned threads, bool shown) {
  std::vector<study::SweepField> varied;
  std::vector<std::string> names;
  for (const study::SweepValues& f : fields) {
    varied.push_back(f.field());
    names.emplace_back(study::sweep_field_info(f.field()).name);
  }
  // A sweep of one field has an inner count of 1, so n / inner is n itself and the same index
  // arithmetic serves both cases.
  const size_t inner = fields.size() > 1 ? fields[1].count() : 1;
  // The flat index n is split into a grid position. With 3 outer and 4 inner values there are 12
  // points, and n = 7 takes outer value 1 and inner value 3, counting from 0.
  ResultList results = computed_in_order(threads, fields[0].count() * inner, shown, [&](size_t n) {
    const double a = fields[0][n / inner];
    const std::optional<double> b =
        fields.size() > 1 ? std::optional<double>(fields[1][n % inner]) : std::nullopt;
    auto record = std::make_shared<RunRecord>(
        computed_record(line.file, study::sweep_point_line(line.data, varied, a, b), options));
    // computed_record knows nothing of the sweep, so the values are put into its row afterwards,
    // for failed points too.
    study::mark_sweep_point(record->row, varied, a, b);
    // Each record carries the names as well as the list, because record_cells takes the varied
    // fields from the record alone.
    record->varied = names;
    record->line_changed = line.changed;
    return record;
  });
  results.varied = names;
  return results;
}

}  // namespace

RecordHandle run_line(const LineHandle& line, const study::StudyOptions& options) {
  auto record = std::make_shared<RunRecord>();
  // The run works on this copy, so another Python thread may change the Line's data while the
  // interpreter is released.
  record->line = line->data;
  record->line_changed = line->changed;
  record->options = options;
  // Carries the fault out of the block below, since a Python exception may be raised only once the
  // interpreter is held again.
  std::optional<RunTimeError> fault;
  {
    const py::gil_scoped_release release;
    try {
      record->rates = study::study_line_rates(record->line, options);
    } catch (const RunTimeError& error) {
      fault = error;
    }
  }
  if (fault) {
    const std::string text = study::study_results_text(record->line, options).text;
    // This call must not return: after a fault record->rates is empty, and the row below
    // dereferences it.
    raise_calculation_error(line->file.empty() ? study::run_time_error_text(*fault)
                                               : study::describe_error(line->file, *fault),
                            *fault, text);
  }
  record->row = study::computed_row(line->file, record->line, *record->rates);
  return record;
}

void bind_run(py::module_& module) {
  module.def(
      "run",
      [](const py::object& line, const py::object& build, const py::object& beta) {
        // The options are checked before line_argument is called, so a wrong build or beta is
        // reported ahead of any trouble with the line.
        const study::StudyOptions options = run_options(build, beta);
        return run_line(line_argument(line), options);
      },
      py::arg("line"), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      "Compute a line (a Line, or the path of a line data file) as a run of taven does with\n"
      "the BETA guess accepted, or with the given beta; build '1.6' (or 1.6) uses the\n"
      "formulas of the earlier build. Returns a Result. CalculationError for a calculation\n"
      "fault, with the step and code taven shows; TypeError or ValueError, naming the\n"
      "argument, for an argument taven-study would refuse.");
}

void bind_run_many(py::module_& module) {
  module.def(
      "run_many",
      [](const py::object& lines, const py::object& build, const py::object& beta,
         const py::object& jobs, const py::object& progress) {
        const study::StudyOptions options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        const bool shown = progress_argument(progress);
        // The vector lives until computed_in_order returns, which the lambda needs because it
        // refers to items by reference from the working threads.
        const std::vector<RunItem> items = run_items(lines);
        return computed_in_order(threads, items.size(), shown,
                                 [&](size_t n) { return run_item(items[n], options); });
      },
      py::arg("lines"), py::kw_only(), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      py::arg("jobs") = py::none(), py::arg("progress") = false,
      "Compute many lines (Line objects, or paths of line data files read as taven-study run\n"
      "reads them) on jobs threads (default: the machine's cores), the interpreter free\n"
      "meanwhile. Returns Results in input order, the same for every number of threads; a\n"
      "line that cannot be read or computed is a failed Result, not an exception.\n"
      "progress=True draws a bar on sys.stderr once the run takes more than a second; Ctrl-C\n"
      "stops the run within a fraction of a second (KeyboardInterrupt).");
}

void bind_sweep(py::module_& module) {
  // Put together at run time because the list of fields comes from the study code. Being static,
  // it is built once and keeps the pointer given to def valid.
  static const std::string sweep_doc =
      "Compute a line with one field set to each of the values, as taven-study sweep does.\n"
      "values is a sequence of numbers, or 'START:STOP:STEP' as --vary takes it.\n"
      "second=(field, values) sweeps a grid, one result per combination, the first field\n"
      "outer; the first field's value is set first. Returns Results in order, computed on\n"
      "jobs threads (default: the machine's cores). progress=True draws a bar on sys.stderr\n"
      "once the sweep takes more than a second; Ctrl-C stops it within a fraction of a\n"
      "second (KeyboardInterrupt).\n\nFields:\n" +
      study::sweep_fields_help();
  module.def(
      "sweep",
      [](const py::object& line_arg, const py::object& field, const py::object& values,
         const py::object& second, const py::object& build, const py::object& beta,
         const py::object& jobs, const py::object& progress) {
        const study::StudyOptions options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        const bool shown = progress_argument(progress);
        const std::vector<study::SweepValues> fields = sweep_fields(field, values, second);
        const LineHandle line = line_copy(line_arg);
        // Some refusals depend on the line and the fields together, so this waits for both, yet
        // still comes before the first point is computed.
        if (auto refused = study::sweep_refused_for_line(line->data, fields))
          throw py::value_error(*refused);
        return sweep_results(*line, fields, options, threads, shown);
      },
      py::arg("line"), py::arg("field"), py::arg("values"), py::kw_only(),
      py::arg("second") = py::none(), py::arg("build") = "1.7", py::arg("beta") = py::none(),
      py::arg("jobs") = py::none(), py::arg("progress") = false, sweep_doc.c_str());
}

}  // namespace taven::python
