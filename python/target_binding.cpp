// taven.target: taven-study target from Python; the answer as objects, rows
// and a frame, and its report as taven-study prints it.
#include "python/target_binding.h"

#include <pybind11/stl.h>

#include <climits>
#include <functional>

#include "core/number_format.h"
#include "python/arguments.h"
#include "python/frames.h"
#include "python/html_table.h"
#include "python/interrupt.h"
#include "python/line_binding.h"
#include "python/line_display.h"
#include "python/line_state.h"
#include "python/question_arguments.h"
#include "python/result_display.h"
#include "python/run_record.h"
#include "python/text_conversion.h"
#include "study/output/rate_text.h"
#include "study/output/study_message.h"
#include "study/questions/field_values.h"
#include "study/questions/question_points.h"
#include "study/questions/target.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// One answered question with all it was asked with. Dicts, rows, report, repr and pickle state are
// all derived from this on demand; nothing is calculated again except when unpickling. The
// question holds the values after checking, so tolerance is the figure used even when None was
// passed.
struct TargetResult {
  LineHandle line;
  study::TargetQuestion question;
  study::TargetAnswer answer;
  study::StudyOptions options;
  std::vector<double> failed_values;  // the value of each failure, in order
};
using TargetHandle = std::shared_ptr<TargetResult>;

std::string field_name(const TargetResult& t) {
  return std::string(study::sweep_field_info(t.question.field).name);
}

// Works on a copy, so the stored answer stays unchanged. The point's value is written over
// whatever varied_value the row held, so the record and the CSV cells both show the value the
// point stands for.
study::StudyRow point_row(const study::TargetPoint& point) {
  study::StudyRow row = point.row;
  row.varied_value = point.value;
  return row;
}

// The record is built on the line as it is with the field set to the point's value, not on the
// line that was passed in, so its inputs and its rates belong together.
RecordHandle point_record(const TargetResult& t, const study::TargetPoint& point) {
  auto record =
      question_record(study::apply_sweep_value(t.line->data, t.question.field, point.value),
                      point_row(point), t.options, {field_name(t)});
  record->line_changed = t.line->changed;
  return record;
}

py::dict point_dict(const TargetResult& t, const study::TargetPoint& point) {
  py::dict item;
  item["value"] = point.value;
  item["meets"] = point.meets;
  item["result"] = point_record(t, point);
  return item;
}

py::list crossing_dicts(const TargetResult& t) {
  py::list crossings;
  for (const study::TargetCrossing& c : t.answer.crossings) {
    py::dict crossing;
    crossing["meets"] = point_dict(t, c.meets);
    crossing["fails"] = point_dict(t, c.fails);
    crossing["met_below"] = c.met_below;
    crossing["stopped"] = text_to_python(c.stopped);
    crossings.append(crossing);
  }
  return crossings;
}

py::list failure_records(const TargetResult& t) {
  py::list failures;
  for (size_t n = 0; n < t.answer.failures.size(); ++n) {
    // Failures are matched to values by position only: the callback in answer_target adds one
    // value per failed calculation, while study::answer_target fills failures. When the counts
    // differ, say 3 values and 2 failures, no pair can be relied on, and every record then shows
    // the line without the field changed.
    const bool known = t.failed_values.size() == t.answer.failures.size();
    const LineData line =
        known ? study::apply_sweep_value(t.line->data, t.question.field, t.failed_values[n])
              : t.line->data;
    failures.append(question_record(line, t.answer.failures[n], t.options));
  }
  return failures;
}

using Kind = study::CsvCell::Kind;

// A row of rows(): what the point is (a sample, or the end of a crossing
// that meets or fails), the crossing's number, the field's value, whether
// it meets, then the CSV's columns.
std::vector<study::CsvCell> point_cells(const TargetResult& t, const study::TargetPoint& point,
                                        const char* kind, std::optional<size_t> crossing) {
  // A sample has no crossing, so its cell has empty text rather than "0", though the number beside
  // it is 0. Crossing 2 gives the text "2" and the number 2.
  std::vector<study::CsvCell> cells = {
      {"kind", Kind::text, kind, 0},
      {"crossing", Kind::count, crossing ? std::to_string(*crossing) : "",
       static_cast<double>(crossing.value_or(0))},
  };
  for (study::CsvCell& cell : study::csv_cells(point_row(point), {field_name(t)}))
    cells.push_back(std::move(cell));
  // Position 3 comes after kind, crossing and the first CSV cell, the field's value, so meets
  // stands right beside that value. The insert needs at least one CSV cell. A failed row gets an
  // empty text, since without rates it neither meets nor fails the target.
  cells.insert(cells.begin() + 3,
               {"meets", Kind::yes_no, point.row.ok ? (point.meets ? "yes" : "no") : "", 0});
  return cells;
}

// Each crossing adds two rows with the same number, counted from 1, the meeting end first. With 64
// samples and 2 crossings the list has 68 rows, the last four numbered 1, 1, 2, 2.
std::vector<std::vector<study::CsvCell>> target_cells(const TargetResult& t) {
  std::vector<std::vector<study::CsvCell>> rows;
  for (const study::TargetPoint& p : t.answer.samples)
    rows.push_back(point_cells(t, p, "sample", std::nullopt));
  for (size_t n = 0; n < t.answer.crossings.size(); ++n) {
    rows.push_back(point_cells(t, t.answer.crossings[n].meets, "meets", n + 1));
    rows.push_back(point_cells(t, t.answer.crossings[n].fails, "fails", n + 1));
  }
  return rows;
}

py::list target_rows(const TargetResult& t) {
  py::list rows;
  for (const auto& cells : target_cells(t)) rows.append(cells_row(cells));
  return rows;
}

py::object target_frame(const TargetResult& t) {
  // The columns are taken from the cells of an empty point, not from the first row, so the frame
  // has its headings even when there are no rows. This works because the column names depend on
  // the field and not on the point's figures.
  return rows_frame(frame_columns(point_cells(t, study::TargetPoint{}, "sample", std::nullopt)),
                    target_rows(t));
}

// For a field F asked from 10 to 50 with a target of 2, one crossing and 64 samples, this reads
// "<taven.TargetAnswer F 10 to 50, at most 2: 1 crossing, 64 samples>".
std::string target_repr(const TargetResult& t) {
  return "<taven.TargetAnswer " + field_name(t) + " " + shortest_decimal(t.question.low) + " to " +
         shortest_decimal(t.question.high) + ", at most " + shortest_decimal(t.question.at_most) +
         ": " + counted(t.answer.crossings.size(), "crossing", "crossings") + ", " +
         counted(t.answer.samples.size(), "sample", "samples") + ">";
}

std::string target_html(const TargetResult& t) {
  const std::string rate = study::rate_name(t.question.rate.kind, false) + " " +
                           study::rate_unit_text(t.question.rate.units);
  HtmlTable table("taven.TargetAnswer: where the printed " + rate + " crosses " +
                      shortest_decimal(t.question.at_most) + ", " + field_name(t) + " from " +
                      shortest_decimal(t.question.low) + " to " + shortest_decimal(t.question.high),
                  {"crossing", "meets: " + field_name(t), "printed rate", "fails: " + field_name(t),
                   "printed rate"});
  for (size_t n = 0; n < t.answer.crossings.size(); ++n) {
    const study::TargetCrossing& c = t.answer.crossings[n];
    // Shows the rate of the kind and units asked for, in its printed form, because the target is
    // compared with printed rates. A point whose calculation failed has no rate to show.
    const auto figure = [&](const study::TargetPoint& p) {
      return p.row.ok ? study::printed_rate(study::chosen_rate(p.row, t.question.rate)) : "failed";
    };
    table.add_row({std::to_string(n + 1), shortest_decimal(c.meets.value), figure(c.meets),
                   shortest_decimal(c.fails.value), figure(c.fails)});
    if (!c.stopped.empty()) table.add_note("stopped", c.stopped);
  }
  // Without this note an answer with no crossings would be a table of headings alone.
  if (t.answer.crossings.empty()) table.add_note("none", "no crossing in the interval");
  for (const study::StudyRow& row : t.answer.failures) table.add_note("failed", row.error);
  return html_tables({table});
}

// The arguments as given, for the answer's pickle: it is asked again.
struct TargetArguments {
  // Both callers fill these by position, and all ten have the same type, so a changed order would
  // still compile and silently swap arguments. Keep it in step with target_state from its third
  // entry on and with the list in bind_target.
  py::object field, low, high, at_most, rate, units, samples, tolerance, build, beta;
};

// `line_of` gives the line once the arguments are checked, as taven-study
// reads the line after its options.
TargetHandle answer_target(const std::function<LineHandle()>& line_of, const TargetArguments& a) {
  auto target = std::make_shared<TargetResult>();
  study::TargetQuestion& question = target->question;
  question.field = field_argument("field", a.field);
  question.low = number_argument("low", a.low);
  question.high = number_argument("high", a.high);
  question.at_most = number_argument("at_most", a.at_most);
  question.rate = rate_choice_argument(a.rate, a.units);
  // Its range is question_refused's, in taven-study's words.
  question.samples = static_cast<int>(whole_argument("samples", a.samples, INT_MIN, INT_MAX));
  // The default depends on the interval, so low and high must be set before this. It is worked out
  // even when a tolerance is given, because value_or evaluates its argument first.
  question.tolerance = optional_number_argument("tolerance", a.tolerance)
                           .value_or(study::default_tolerance(question));
  target->options = run_options(a.build, a.beta);
  if (auto refused = study::interval_refused(question.field, question.low, question.high))
    throw py::value_error(*refused);
  if (auto refused = study::question_refused(question)) throw py::value_error(*refused);
  // The line is asked for only here, so a wrong argument is reported before a wrong line. The
  // check after it needs the line's data and cannot move up.
  const LineHandle line = line_of();
  target->line = line;
  if (auto refused =
          study::interval_refused_for_line(line->data, question.field, question.low, question.high))
    throw py::value_error(*refused);
  SignalCheck interrupted;
  // The arguments were all turned into C++ values above, and nothing in this block may use a
  // Python object directly. Keep it so when adding to the callback.
  without_interpreter([&] {
    const study::LineAtValue line_at =
        study::target_line_at(line->file, line->data, question.field, target->options);
    target->answer = study::answer_target(question, [&](double value) {
      // Checked before each calculation, so Ctrl-C takes effect between two values and not in the
      // middle of one.
      interrupted();
      study::StudyRow row = line_at(value);
      // Kept in the order of the calls, which failure_records relies on to pair values with
      // failures.
      if (!row.ok) target->failed_values.push_back(value);
      return row;
    });
  });
  return target;
}

// Twelve entries: the format number 1, the line, then the ten arguments in the order of
// TargetArguments. The answer itself is left out, since unpickling calculates it again. A change
// of the entries needs a new format number and a matching change in target_from_state.
py::tuple target_state(const TargetResult& t) {
  const py::object beta =
      t.options.beta ? py::object(py::float_(double{*t.options.beta})) : py::object(py::none());
  return py::make_tuple(1, line_state(*t.line), field_name(t), t.question.low, t.question.high,
                        t.question.at_most, rate_kind_name(t.question.rate.kind),
                        rate_units_name(t.question.rate.units), t.question.samples,
                        t.question.tolerance, std::string(t.options.build->version), beta);
}

TargetHandle target_from_state(const py::tuple& state) {
  // The size is tested first, so that state[0] exists when it is read, and its type before the
  // cast.
  if (state.size() != 12 || !py::isinstance<py::int_>(state[0]) || py::cast<long>(state[0]) != 1)
    throw py::value_error("not the state of a pickled taven.TargetAnswer");
  LineHandle line = std::make_shared<LineObject>(line_from_state(state[1]));
  // Entries 2 to 11 go through the same checks as a fresh call, so a state with a bad value raises
  // the same errors. Loading takes as long as asking the question did.
  return answer_target([&] { return line; }, {state[2], state[3], state[4], state[5], state[6],
                                              state[7], state[8], state[9], state[10], state[11]});
}

}  // namespace

void bind_target_answer(py::module_& module) {
  py::class_<TargetResult, TargetHandle>(
      module, "TargetAnswer",
      "Where in an interval of one field a printed rate crosses a target (taven.target).")
      .def_property_readonly(
          "found", [](const TargetResult& t) { return study::target_found(t.answer); },
          "True when at least one crossing was found.")
      .def_property_readonly(
          "crossings", &crossing_dicts,
          "Each crossing in the order of the field's value, as a dict: meets (the last value\n"
          "that meets the target) and fails (the first beyond it that does not), each a dict of\n"
          "value, meets and result; met_below (the target is met on the side of the lower\n"
          "values) and stopped (a calculation fault that ended the narrowing early, or '').")
      .def_property_readonly(
          "samples",
          [](const TargetResult& t) {
            // The list is built anew at each read, so changing it in Python leaves the answer as
            // it was.
            py::list samples;
            for (const study::TargetPoint& p : t.answer.samples) samples.append(point_dict(t, p));
            return samples;
          },
          "The sampled values in order, each a dict of value, meets and result.")
      .def_property_readonly("failures", &failure_records,
                             "The values whose calculation failed, as failed Results.")
      .def_property_readonly(
          "tolerance", [](const TargetResult& t) { return t.question.tolerance; },
          "The tolerance the crossings were narrowed to.")
      .def("rows", &target_rows,
           "One dict per point: the samples in order (kind 'sample'), then each crossing's\n"
           "ends (kind 'meets' and 'fails', crossing 1, 2, ...), each with the field's value,\n"
           "meets, and the columns of taven-study's CSV (the rates as printed numbers).")
      .def("to_frame", &target_frame, "rows() as a pandas DataFrame (without pandas, the rows).")
      .def(
          "report",
          [](const TargetResult& t) {
            const std::string unit =
                study::field_unit(study::sweep_field_info(t.question.field), t.line->data);
            return text_to_python(study::one_file_heading(t.line->file, t.line->data.line_name) +
                                  study::format_target_answer(t.question, t.answer, unit));
          },
          "The report as taven-study target prints it.")
      .def(
          "__eq__",
          [](const TargetResult& a, const py::object& b) {
            // Compares what was asked, not the results: line, question, build and beta. An answer
            // asked with tolerance None equals one asked with that default written out. The type
            // test comes first, so another type gives False instead of a failed cast.
            return py::isinstance<TargetResult>(b) &&
                   target_state(a).equal(target_state(py::cast<const TargetResult&>(b)));
          },
          py::is_operator())
      .def("__repr__", &target_repr)
      .def("_repr_html_", &target_html)
      .def(py::pickle(&target_state, &target_from_state));
}

void bind_target(py::module_& module) {
  // The py::arg names below are matched to the lambda's parameters by position. Since at_most
  // comes after kw_only and has no default, callers must give it by name.
  module.def(
      "target",
      [](const py::object& line, const py::object& field, const py::object& low,
         const py::object& high, const py::object& at_most, const py::object& rate,
         const py::object& units, const py::object& samples, const py::object& tolerance,
         const py::object& build, const py::object& beta) {
        return answer_target(
            [&] { return line_copy(line); },
            {field, low, high, at_most, rate, units, samples, tolerance, build, beta});
      },
      py::arg("line"), py::arg("field"), py::arg("low"), py::arg("high"), py::kw_only(),
      py::arg("at_most"), py::arg("rate") = "total", py::arg("units") = "km",
      py::arg("samples") = 64, py::arg("tolerance") = py::none(), py::arg("build") = "1.7",
      py::arg("beta") = py::none(),
      "The values of a field between low and high where a printed rate crosses at_most, as\n"
      "taven-study target finds them: samples values across the interval, then each crossing\n"
      "narrowed down to tolerance (default a thousandth of the interval). rate is 'total',\n"
      "'backflash' or 'shielding', units 'km' or 'mi'. Returns a TargetAnswer; Ctrl-C stops\n"
      "it (KeyboardInterrupt).");
}

}  // namespace taven::python
