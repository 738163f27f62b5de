// taven.target and taven.sensitivity: taven-study's design questions from
// Python, their answers as objects and their reports as taven-study prints
// them.
#include "python/design_questions.h"

#include <pybind11/stl.h>

#include "python/line_binding.h"
#include "python/run_options.h"
#include "python/text_conversion.h"
#include "study/commands/question_report.h"
#include "study/questions/sensitivity.h"
#include "study/questions/target.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// What taven.target returns. It keeps its own copy of the line, because the properties and the
// report go back to that line whenever Python asks for them, and would no longer fit the answer if
// the line had changed since the calculation.
struct TargetResult {
  LineHandle line;
  study::TargetQuestion question;
  study::TargetAnswer answer;
  study::StudyOptions options;
};
using TargetHandle = std::shared_ptr<TargetResult>;

// The same arrangement for taven.sensitivity. The share needs no member of its own, as the table
// carries it, and the entries use it to build the moved lines again.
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
  record->varied = varied;
  return record;
}

// Turns one point into a dict for Python. The Result gets the line with the point's value applied,
// not the line as it was passed in, so that figures and files made from it later belong to that
// value: for a field of 30 and a point at 42, the record's line is the one with 42.
py::dict target_point(const TargetResult& target, const study::TargetPoint& point) {
  const std::string field(study::sweep_field_info(target.question.field).name);
  study::StudyRow row = point.row;
  // Set on a copy of the row, so the stored answer stays as calculated. The value comes from the
  // point, so the record does not depend on what the point's row held here.
  row.varied_value = point.value;
  py::dict item;
  item["value"] = point.value;
  item["meets"] = point.meets;
  item["result"] = question_record(
      study::apply_sweep_value(target.line->data, target.question.field, point.value), row,
      target.options, {field});
  return item;
}

// The kind is settled before the units, so when both words are wrong the error names the rate.
study::RateChoice rate_choice(const std::string& rate, const std::string& units) {
  const std::optional<study::RateKind> kind = study::parse_rate_kind(rate);
  if (!kind)
    throw py::value_error("rate must be 'total', 'backflash' or 'shielding', not '" + rate + "'");
  return {*kind, rate_units(units)};
}

}  // namespace

// Both questions come through here, target by way of rate_choice and sensitivity directly, so they
// accept the same words and give the same message.
study::RateUnits rate_units(const std::string& units) {
  const std::optional<study::RateUnits> parsed = study::parse_rate_units(units);
  if (!parsed) throw py::value_error("units must be 'km' or 'mi', not '" + units + "'");
  return *parsed;
}

// Each result class is registered before the function that returns it, so that pybind11 can put
// the Python class name in the function's signature text.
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
            // Built anew at each access from the stored answer. A script that edits the list or
            // its dicts changes nothing in the answer, and one that needs it repeatedly saves work
            // by keeping the list.
            py::list crossings;
            for (const study::TargetCrossing& c : t.answer.crossings) {
              py::dict crossing;
              crossing["meets"] = target_point(t, c.meets);
              crossing["fails"] = target_point(t, c.fails);
              crossing["met_below"] = c.met_below;
              // Goes through text_to_python because pybind11 decodes a bare std::string as strict
              // UTF-8 and raises an error for other bytes.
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
            py::list samples;
            // The same dict as for the two ends of a crossing, so a script can handle samples and
            // crossings alike.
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
            // The unit is looked up with the line's data, since the same field can be in feet or
            // in metres, depending on the line's unit system.
            const std::string unit =
                study::field_unit(study::sweep_field_info(t.question.field), t.line->data);
            return text_to_python(study::heading_line(t.line->file, t.line->data) +
                                  study::format_target_answer(t.question, t.answer, unit));
          },
          "The report as taven-study target prints it.")
      .def("__repr__", [](const TargetResult& t) {
        return "<taven.TargetAnswer: " + std::to_string(t.answer.crossings.size()) +
               " crossings, " + std::to_string(t.answer.samples.size()) + " samples>";
      });

  module.def(
      "target",
      [](py::object line_arg, const std::string& field, double low, double high, double at_most,
         const std::string& rate, const std::string& units, int samples,
         std::optional<double> tolerance, const std::string& build, std::optional<double> beta) {
        auto target = std::make_shared<TargetResult>();
        // A copy even when a Line is passed: Python can go on changing its own Line, and with the
        // interpreter lock released below another thread could do so in the middle of the
        // calculation. For a path this reads the file, so a file error is raised before a wrong
        // field name is noticed.
        target->line = line_copy(line_arg);
        target->options = run_options(build, beta);
        // An unknown name gives null, so the check must stand before the first use of info.
        const study::SweepFieldInfo* info = study::find_sweep_field(field);
        if (info == nullptr) throw py::value_error(study::unknown_field_message(field));
        // Each of the refusal checks gives a message when it refuses and nothing when it accepts.
        // This one needs just the field and the two ends, so it can run before the question is
        // filled in.
        if (auto refused = study::interval_refused(info->field, low, high))
          throw py::value_error(*refused);
        study::TargetQuestion& question = target->question;
        question.field = info->field;
        question.low = low;
        question.high = high;
        question.rate = rate_choice(rate, units);
        question.at_most = at_most;
        question.samples = samples;
        // Must follow the lines that set low and high, since the default is worked out from the
        // question: a thousandth of the interval, so 0.02 for 10 to 30. value_or evaluates its
        // argument first, so default_tolerance is called even when a tolerance was passed.
        question.tolerance = tolerance.value_or(study::default_tolerance(question));
        // Placed after the assignments so that it sees the finished question, with samples and
        // tolerance in place.
        if (auto refused = study::question_refused(question)) throw py::value_error(*refused);
        // The refusal that depends on the line's own data: a field may exist and the interval be
        // in order, yet this line cannot have it varied.
        if (auto refused = study::field_refused(target->line->data, info->field))
          throw py::value_error(*refused);
        {
          // Other Python threads can run during the calculation, so no Python object may be
          // touched until this block ends. The lock is taken again when release goes out of scope,
          // also when the calculation throws, and so before pybind11 turns the exception into a
          // Python one.
          py::gil_scoped_release release;
          const LineData& line = target->line->data;
          const std::string& file = target->line->file;
          // Each value is applied to the unchanged base line, so the runs do not build on one
          // another and the order in which answer_target asks for values does not change the lines
          // it gets.
          target->answer = study::answer_target(question, [&](double value) {
            return study::study_line(file, study::apply_sweep_value(line, question.field, value),
                                     target->options, std::nullopt);
          });
        }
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
            return question_record(s.line->data, s.table.base, s.options, {});
          },
          "The Result of the line as it is.")
      .def_property_readonly(
          "entries",
          [](const SensitivityResult& s) {
            // The moved lines are made again here from the kept copy of the line and the table's
            // share, and paired with the rows the table holds for them.
            py::list entries;
            for (const study::SensitivityEntry& e : s.table.entries) {
              const study::SweepFieldInfo& info = study::sweep_field_info(e.field);
              py::dict entry;
              entry["field"] = std::string(info.name);
              entry["unit"] = study::field_unit(info, s.line->data);
              entry["down_value"] = e.down_value;
              entry["up_value"] = e.up_value;
              // The factor has to match the move that gave the row, or the Result would join the
              // row to a different line. A share of 0.1 gives 0.9 here and 1.1 for the upper end,
              // so a height of 30 is scaled to 27 and 33.
              entry["down"] =
                  question_record(study::scale_field(s.line->data, e.field, 1 - s.table.share),
                                  e.down, s.options, {});
              entry["up"] =
                  question_record(study::scale_field(s.line->data, e.field, 1 + s.table.share),
                                  e.up, s.options, {});
              // Both arms are made py::object because the conditional operator needs one common
              // type. A missing effect becomes None, which a script can tell from a computed
              // effect of 0.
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
          [](const SensitivityResult& s, const std::string& format) {
            // The CSV form goes out without the heading line, which would stand as a stray row
            // above the columns; the table form has it. Names are matched exactly, so 'CSV' is
            // refused.
            if (format == "csv")
              return text_to_python(study::format_sensitivity_csv(s.table, s.line->data));
            if (format != "table")
              throw py::value_error("format must be 'table' or 'csv', not '" + format + "'");
            return text_to_python(study::heading_line(s.line->file, s.line->data) +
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
      [](py::object line_arg, const std::string& by, const std::string& units,
         const std::string& build, std::optional<double> beta) {
        // The same order as in target: an own copy of the line, the options, the checks, then the
        // calculation without the lock.
        auto result = std::make_shared<SensitivityResult>();
        result->line = line_copy(line_arg);
        result->options = run_options(build, beta);
        std::string error;
        // The share arrives as text: '10%' becomes 0.1. When the text is refused there is no
        // value, and the words left in error become the message of the ValueError.
        const std::optional<double> share = study::parse_share(by, error);
        if (!share) throw py::value_error(error);
        // Checked before the calculation starts, so a wrong unit costs no run of the line.
        const study::RateUnits rate_units_chosen = rate_units(units);
        {
          py::gil_scoped_release release;
          const std::string& file = result->line->file;
          // The callback runs without the interpreter lock and must stay free of Python objects.
          // It captures the file name and the options by reference, which result keeps alive until
          // the call is over.
          result->table = study::sensitivity_table(
              result->line->data, *share, rate_units_chosen, [&](const LineData& moved) {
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
