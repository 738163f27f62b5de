// taven.target and taven.sensitivity: taven-study's design questions from
// Python, their answers as objects and their reports as taven-study prints
// them.
#include "python/design_questions.h"

#include <pybind11/stl.h>

#include <climits>

#include "python/arguments.h"
#include "python/line_binding.h"
#include "python/text_conversion.h"
#include "study/output/study_message.h"
#include "study/questions/field_values.h"
#include "study/questions/grid_sweep.h"
#include "study/questions/question_points.h"
#include "study/questions/sensitivity.h"
#include "study/questions/target.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// What a Python TargetAnswer holds. The line, question and options stay beside the answer because
// the properties and the report are built from them when they are asked for, long after the
// calculation has ended.
struct TargetResult {
  LineHandle line;
  study::TargetQuestion question;
  study::TargetAnswer answer;
  study::StudyOptions options;
};
using TargetHandle = std::shared_ptr<TargetResult>;

// What a Python SensitivityTable holds. The line and options are kept because entries makes the
// moved lines again from them on each access.
struct SensitivityResult {
  LineHandle line;
  study::SensitivityTable table;
  study::StudyOptions options;
};
using SensitivityHandle = std::shared_ptr<SensitivityResult>;

// A result of a question: its row, with the line that gave it for the
// figures and the results file asked for later.
RecordHandle question_record(const LineData& line, const study::StudyRow& row,
                             const study::StudyOptions& options,
                             const std::vector<std::string>& varied) {
  auto record = std::make_shared<RunRecord>();
  record->line = line;
  record->row = row;
  record->options = options;
  // target_point passes the name of the swept field here; the other callers pass an empty list.
  record->varied = varied;
  return record;
}

// Turns one point of the answer into a Python dict. The crossings and samples properties both go
// through it, so their points have the same keys. A new record is built on each call.
py::dict target_point(const TargetResult& target, const study::TargetPoint& point) {
  const std::string field(study::sweep_field_info(target.question.field).name);
  // A copy, since the stored answer is const here and the next line writes the point's value into
  // the row.
  study::StudyRow row = point.row;
  row.varied_value = point.value;
  py::dict item;
  item["value"] = point.value;
  item["meets"] = point.meets;
  // The record gets the line with the field set to this point's value, not the line as given, so
  // that what is later asked of the result belongs to the same line as its row.
  item["result"] = question_record(
      study::apply_sweep_value(target.line->data, target.question.field, point.value), row,
      target.options, {field});
  return item;
}

// The rate and units a question compares, refused as taven-study refuses
// them.
study::RateChoice rate_choice_argument(py::handle rate, py::handle units) {
  // Both arguments are converted before the pair is judged, so a wrong type is a TypeError even
  // when the other name is unknown. rate_choice is reached only with a pair that was not refused.
  const std::string rate_name = text_argument("rate", rate);
  const std::string units_name = text_argument("units", units);
  if (auto refused = study::rate_choice_refused(rate_name, units_name))
    throw py::value_error(*refused);
  return study::rate_choice(rate_name, units_name);
}

// A field of a question by its name, as --vary names it.
study::SweepField field_argument(py::handle field) {
  const std::string name = text_argument("field", field);
  // The lookup returns a null pointer for a name it does not know, so the test must come before
  // info->field is read.
  const study::SweepFieldInfo* info = study::find_sweep_field(name);
  if (info == nullptr) throw py::value_error(study::unknown_field_message(name));
  return info->field;
}

}  // namespace

// Registers the two result classes and the two functions that return them. Each class comes before
// its function, so that pybind11 can show the Python name in the function's signature. The
// functions convert the arguments, calculate without the GIL and return a shared handle; the
// properties then turn the stored C++ answer into Python objects on demand.
void bind_questions(py::module_& module) {
  py::class_<TargetResult, TargetHandle>(
      module, "TargetAnswer",
      "Where in an interval of one field a printed rate crosses a target (taven.target).")
      .def_property_readonly(
          "found", [](const TargetResult& t) { return study::target_found(t.answer); },
          "True when at least one crossing was found.")
      .def_property_readonly(
          "crossings",
          [](const TargetResult& t) {
            // Built anew on each access, so changing the returned list or its dicts does not
            // change the stored answer.
            py::list crossings;
            for (const study::TargetCrossing& c : t.answer.crossings) {
              py::dict crossing;
              crossing["meets"] = target_point(t, c.meets);
              crossing["fails"] = target_point(t, c.fails);
              crossing["met_below"] = c.met_below;
              crossing["stopped"] = text_to_python(c.stopped);
              crossings.append(crossing);
            }
            return crossings;
          },
          "Each crossing in the order of the field's value, as a dict: meets (the last value\n"
          "that meets the target) and fails (the first beyond it that does not), each a dict of\n"
          "value, meets and result; met_below (the target is met on the side of the lower\n"
          "values) and stopped (a calculation fault that ended the narrowing early, or '').")
      .def_property_readonly(
          "samples",
          [](const TargetResult& t) {
            // Each access makes a new list with a record for each sample, so a caller that loops
            // over indices does better to keep the list than to read the property each time.
            py::list samples;
            for (const study::TargetPoint& p : t.answer.samples) samples.append(target_point(t, p));
            return samples;
          },
          "The sampled values in order, each a dict of value, meets and result.")
      .def_property_readonly(
          "failures",
          [](const TargetResult& t) {
            py::list failures;
            for (const study::StudyRow& row : t.answer.failures)
              failures.append(question_record(t.line->data, row, t.options, {}));
            return failures;
          },
          "The values whose calculation failed, as failed Results.")
      .def_property_readonly(
          "tolerance", [](const TargetResult& t) { return t.question.tolerance; },
          "The tolerance the crossings were narrowed to.")
      .def(
          "report",
          [](const TargetResult& t) {
            // The unit is worked out from the line as well as the field, which is one reason the
            // result keeps its line.
            const std::string unit =
                study::field_unit(study::sweep_field_info(t.question.field), t.line->data);
            return text_to_python(study::one_file_heading(t.line->file, t.line->data.line_name) +
                                  study::format_target_answer(t.question, t.answer, unit));
          },
          "The report as taven-study target prints it.")
      .def("__repr__", [](const TargetResult& t) {
        // Reads, for instance, <taven.TargetAnswer: 2 crossings, 64 samples>.
        return "<taven.TargetAnswer: " + std::to_string(t.answer.crossings.size()) +
               " crossings, " + std::to_string(t.answer.samples.size()) + " samples>";
      });

  // The parameters are plain py::object so that a value of the wrong type reaches the converters
  // of python/arguments.h and gets their message instead of pybind11's own. at_most is
  // keyword-only and has no default, so a call must name it.
  module.def(
      "target",
      [](py::object line_arg, py::object field, py::object low, py::object high, py::object at_most,
         py::object rate, py::object units, py::object samples, py::object tolerance,
         py::object build, py::object beta) {
        // The result is made first and filled in place: question refers into it, so the values
        // checked below are the ones the report later shows.
        auto target = std::make_shared<TargetResult>();
        study::TargetQuestion& question = target->question;
        question.field = field_argument(field);
        question.low = number_argument("low", low);
        question.high = number_argument("high", high);
        question.at_most = number_argument("at_most", at_most);
        question.rate = rate_choice_argument(rate, units);
        // Its range is question_refused's, in taven-study's words.
        question.samples = static_cast<int>(whole_argument("samples", samples, INT_MIN, INT_MAX));
        // value_or evaluates its argument even when a tolerance was given, and default_tolerance
        // reads the question, so the interval must be filled in before this line. By the
        // docstring's thousandth, an interval from 10 to 30 has a default of 0.02.
        question.tolerance = optional_number_argument("tolerance", tolerance)
                                 .value_or(study::default_tolerance(question));
        target->options = run_options(build, beta);
        // The checks that need no line come first, so a bad interval or question is reported
        // before the line argument is looked at. The interval is checked again below, against the
        // line itself.
        if (auto refused = study::interval_refused(question.field, question.low, question.high))
          throw py::value_error(*refused);
        if (auto refused = study::question_refused(question)) throw py::value_error(*refused);
        // Taken while the GIL is still held, because line_arg is a Python object; the calculation
        // then works from target->line alone.
        target->line = line_copy(line_arg);
        const LineData& line = target->line->data;
        if (auto refused =
                study::interval_refused_for_line(line, question.field, question.low, question.high))
          throw py::value_error(*refused);
        {
          // Lets other Python threads run during the calculation, so nothing in this block may
          // touch a Python object. The GIL is taken back at the closing brace, also when an
          // exception leaves the block, before pybind11 converts the result or the error.
          py::gil_scoped_release release;
          target->answer = study::answer_target(
              question,
              study::target_line_at(target->line->file, line, question.field, target->options));
        }
        // The handle is the holder type the class was registered with, so Python shares ownership
        // of this object and the answer is not copied.
        return target;
      },
      py::arg("line"), py::arg("field"), py::arg("low"), py::arg("high"), py::kw_only(),
      py::arg("at_most"), py::arg("rate") = "total", py::arg("units") = "km",
      py::arg("samples") = 64, py::arg("tolerance") = py::none(), py::arg("build") = "1.7",
      py::arg("beta") = py::none(),
      "The values of a field between low and high where a printed rate crosses at_most, as\n"
      "taven-study target finds them: samples values across the interval, then each crossing\n"
      "narrowed down to tolerance (default a thousandth of the interval). rate is 'total',\n"
      "'backflash' or 'shielding', units 'km' or 'mi'. Returns a TargetAnswer.");

  py::class_<SensitivityResult, SensitivityHandle>(
      module, "SensitivityTable",
      "Each field of a line moved down and up by a share, one at a time, ranked by the\n"
      "change of the printed total (taven.sensitivity).")
      .def_property_readonly(
          "share", [](const SensitivityResult& s) { return s.table.share; },
          "The share of the move (0.1 for 10%).")
      .def_property_readonly(
          "base",
          [](const SensitivityResult& s) {
            // The base row belongs to the line as given, so no field is changed for its record.
            return question_record(s.line->data, s.table.base, s.options, {});
          },
          "The Result of the line as it is.")
      .def_property_readonly(
          "entries",
          [](const SensitivityResult& s) {
            py::list entries;
            for (const study::SensitivityEntry& e : s.table.entries) {
              // The table names its fields by their enumerator; this gives the name and, with the
              // line, the unit.
              const study::SweepFieldInfo& info = study::sweep_field_info(e.field);
              py::dict entry;
              entry["field"] = std::string(info.name);
              entry["unit"] = study::field_unit(info, s.line->data);
              entry["down_value"] = e.down_value;
              entry["up_value"] = e.up_value;
              // The table holds the rows of the moved lines, and the lines themselves are made
              // again here. The factors must stay those the rows were calculated with, or a Result
              // would pair a row with another line: a share of 0.1 gives 0.9 here and 1.1 for up.
              entry["down"] =
                  question_record(study::scale_field(s.line->data, e.field, 1 - s.table.share),
                                  e.down, s.options, {});
              entry["up"] =
                  question_record(study::scale_field(s.line->data, e.field, 1 + s.table.share),
                                  e.up, s.options, {});
              // Both branches are wrapped as py::object because the conditional operator needs one
              // common type. The value is read only when there is one; otherwise the entry holds
              // None.
              entry["effect"] =
                  e.effect ? py::object(py::float_(*e.effect)) : py::object(py::none());
              entries.append(entry);
            }
            return entries;
          },
          "The fields, largest effect on the total first, each a dict: field, unit,\n"
          "down_value and up_value (the field's value at each end, or the factor 'x0.9' when\n"
          "its values differ), down and up (Results), effect (the larger change of the printed\n"
          "total at either end, None when a move failed).")
      .def_property_readonly(
          "skipped",
          [](const SensitivityResult& s) {
            py::list skipped;
            for (const std::string& why : s.table.skipped) skipped.append(text_to_python(why));
            return skipped;
          },
          "The fields not moved, and why.")
      .def_property_readonly(
          "complete",
          [](const SensitivityResult& s) { return study::sensitivity_complete(s.table); },
          "True when the line and every moved line were computed.")
      .def(
          "report",
          [](const SensitivityResult& s, py::object format_arg) {
            const std::string format = text_argument("format", format_arg);
            // The CSV is returned without the file heading that the table gets, so its first line
            // comes from format_sensitivity_csv. The comparison is exact: 'CSV' is refused.
            if (format == "csv")
              return text_to_python(study::format_sensitivity_csv(s.table, s.line->data));
            if (format != "table")
              throw py::value_error("format must be 'table' or 'csv', not " +
                                    study::quoted_excerpt(format));
            return text_to_python(study::one_file_heading(s.line->file, s.line->data.line_name) +
                                  study::format_sensitivity_table(s.table, s.line->data));
          },
          py::arg("format") = "table",
          "The report as taven-study sensitivity prints it: 'table' or 'csv'.")
      .def("__repr__", [](const SensitivityResult& s) {
        return "<taven.SensitivityTable: " + std::to_string(s.table.entries.size()) +
               " fields moved " + study::share_text(s.table.share) + ">";
      });

  module.def(
      "sensitivity",
      [](py::object line_arg, py::object by, py::object units, py::object build, py::object beta) {
        auto result = std::make_shared<SensitivityResult>();
        std::string error;
        // The share is a text such as '10%'; the number 0.1 is a TypeError from text_argument.
        // When parse_share returns nothing, the message to raise is in error.
        const std::optional<double> share = study::parse_share(text_argument("by", by), error);
        if (!share) throw py::value_error(error);
        // The rate is fixed to the total, and only the units of the choice are kept. Going through
        // rate_choice_argument gives units the same checks and messages as in target.
        const study::RateUnits chosen_units = rate_choice_argument(py::str("total"), units).units;
        result->options = run_options(build, beta);
        result->line = line_copy(line_arg);
        {
          // The arguments have all been converted by now. The callback below also runs without the
          // GIL, so it must stay free of Python objects.
          py::gil_scoped_release release;
          const std::string& file = result->line->file;
          // sensitivity_table makes the moved lines and hands them to the callback, which
          // calculates one line and returns its row. The callback captures by reference: file and
          // the options belong to result, which outlives this call.
          result->table = study::sensitivity_table(
              result->line->data, *share, chosen_units, [&](const LineData& moved) {
                return study::study_line(file, moved, result->options, std::nullopt);
              });
        }
        return result;
      },
      py::arg("line"), py::kw_only(), py::arg("by") = "10%", py::arg("units") = "km",
      py::arg("build") = "1.7", py::arg("beta") = py::none(),
      "Move each field of the line down and up by the share by ('10%'), one at a time, and\n"
      "rank the fields by their effect on the printed total, as taven-study sensitivity\n"
      "does. units 'km' or 'mi' for the rates shown. Returns a SensitivityTable.");
}

}  // namespace taven::python
