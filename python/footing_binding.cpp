// taven.footing: the ten footing values of a line from the measured footing
// of its towers and, with improve_to and at_most, the fewest towers to
// treat, as taven-study footing answers them, on the same rules.
#include "python/footing_binding.h"

#include <charconv>
#include <climits>

#include "python/arguments.h"
#include "python/line_binding.h"
#include "python/run_record.h"
#include "python/text_conversion.h"
#include "study/footing/footing_distribution.h"
#include "study/footing/footing_question.h"
#include "study/footing/tower_treatment.h"

namespace py = pybind11;

namespace taven::python {

namespace {

struct FootingResult {
  LineHandle line;
  study::StudyOptions options;
  study::MeasuredFootings measured;
  study::FootingDistribution footing{};  // of the measured values
  study::StudyRow own;                   // the line as its file holds it
  study::StudyRow with_measured;         // the line with the measured footing
  std::optional<study::TreatmentAnswer> treatment;
  std::vector<study::TreatmentStep> steps;
};
using FootingHandle = std::shared_ptr<FootingResult>;

RecordHandle footing_record(const FootingResult& f, const study::FootingDistribution& footing,
                            const study::StudyRow& row) {
  auto record = std::make_shared<RunRecord>();
  record->line = study::with_footing(f.line->data, footing);
  record->row = row;
  record->options = f.options;
  return record;
}

py::list footing_list(const study::FootingDistribution& footing) {
  py::list values;
  for (int k = 1; k <= FOOTING_VALUES; ++k) values.append(double{footing[k]});
  return values;
}

// The text of the footing of a treated tower: a str as it is, a number as
// its shortest decimal, read as a measured value is.
std::string treated_text(py::handle value) {
  if (PyUnicode_Check(value.ptr())) return text_argument("improve_to", value);
  const double number = number_argument("improve_to", value);
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

std::string optional_text(const char* name, py::handle value) {
  if (value.is_none()) return "";
  if (PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr()))
    return std::to_string(whole_argument(name, value, 1, LONG_MAX));
  return text_argument(name, value);
}

}  // namespace

void bind_footing(py::module_& module) {
  py::class_<FootingResult, FootingHandle>(
      module, "FootingAnswer",
      "The footing of a line from the measured footing of its towers (taven.footing).")
      .def_property_readonly(
          "footing", [](const FootingResult& f) { return footing_list(f.footing); },
          "The ten footing values of the measured towers, in ohms (footing[0]: 10 %).")
      .def_property_readonly(
          "towers", [](const FootingResult& f) { return f.measured.towers.size(); },
          "The number of measured towers taken.")
      .def_property_readonly(
          "skipped_rows",
          [](const FootingResult& f) {
            py::list rows;
            for (size_t row : f.measured.skipped_rows) rows.append(row);
            return rows;
          },
          "The rows skipped with skip_bad, without a usable value.")
      .def_property_readonly(
          "line_result",
          [](const FootingResult& f) {
            return footing_record(f, study::footing_of(f.line->data), f.own);
          },
          "The Result of the line as its file holds it.")
      .def_property_readonly(
          "measured",
          [](const FootingResult& f) { return footing_record(f, f.footing, f.with_measured); },
          "The Result of the line with the measured footing.")
      .def_property_readonly(
          "fewest",
          [](const FootingResult& f) -> py::object {
            if (!f.treatment || !f.treatment->fewest) return py::none();
            return py::int_(f.treatment->fewest->treated);
          },
          "With improve_to: the fewest towers to treat for the rate to meet at_most (0: the\n"
          "measured footing meets it), None when no count does or without improve_to.")
      .def_property_readonly(
          "steps",
          [](const FootingResult& f) {
            py::list steps;
            for (const study::TreatmentStep& step : f.steps) {
              py::dict item;
              item["treated"] = step.treated;
              item["footing"] = footing_list(step.footing);
              item["meets"] = step.meets;
              item["result"] = footing_record(f, step.footing, step.row);
              steps.append(item);
            }
            return steps;
          },
          "With improve_to: the counts computed, in order, each a dict of treated, footing,\n"
          "meets and result.")
      .def("__repr__", [](const FootingResult& f) {
        return "<taven.FootingAnswer: " + std::to_string(f.measured.towers.size()) + " towers>";
      });

  module.def(
      "footing",
      [](py::object line_arg, py::object measured_path, py::object column, py::object id_column,
         py::object skip_bad, py::object improve_to, py::object at_most, py::object rate,
         py::object units, py::object build, py::object beta, py::object jobs) {
        auto result = std::make_shared<FootingResult>();
        result->options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        std::optional<Single> treated_ohms;
        std::string error;
        if (!improve_to.is_none()) {
          treated_ohms = study::treated_footing(treated_text(improve_to), "improve_to", error);
          if (!treated_ohms) throw py::value_error(error);
        }
        const std::optional<double> target = optional_number_argument("at_most", at_most);
        if (treated_ohms.has_value() != target.has_value())
          throw py::value_error(
              "improve_to and at_most go together: the footing of a treated "
              "tower and the target");
        if (target) {
          if (auto refused = study::treatment_target_refused(*target, "at_most"))
            throw py::value_error(*refused);
        }
        const std::string rate_name = text_argument("rate", rate);
        const std::string units_name = text_argument("units", units);
        if (auto refused =
                study::rate_choice_refused(rate_name, units_name, study::footing_target_rates()))
          throw py::value_error(*refused);
        study::MeasuredColumns columns;
        columns.footing = optional_text("column", column);
        columns.id = optional_text("id_column", id_column);
        if (!PyBool_Check(skip_bad.ptr()))
          throw py::type_error("skip_bad must be True or False, not " + type_name(skip_bad));
        columns.skip_bad = skip_bad.ptr() == Py_True;
        const std::string path = path_from_python(measured_path, "measured");
        std::optional<study::MeasuredFootings> measured =
            study::read_measured_file(path, columns, error);
        if (!measured) throw py::value_error(error);
        result->measured = std::move(*measured);
        result->line = line_copy(line_arg);
        {
          py::gil_scoped_release release;
          const LineData& line = result->line->data;
          const std::string& file = result->line->file;
          const auto line_with = [&](const study::FootingDistribution& footing) {
            return study::study_line(file, study::with_footing(line, footing), result->options,
                                     std::nullopt);
          };
          std::vector<Single> highest_first;
          for (const auto& tower : study::worst_first(result->measured.towers))
            highest_first.push_back(tower.ohms);
          result->footing = study::footing_distribution(highest_first);
          result->own = study::study_line(file, line, result->options, std::nullopt);
          result->with_measured = line_with(result->footing);
          if (treated_ohms) {
            study::TreatmentQuestion question;
            question.treated_ohms = *treated_ohms;
            question.rate = study::rate_choice(rate_name, units_name);
            question.at_most = *target;
            result->treatment = study::fewest_towers_to_treat(
                highest_first, question, threads, line_with,
                [&](const study::TreatmentStep& step) { result->steps.push_back(step); });
          }
        }
        return result;
      },
      py::arg("line"), py::arg("measured"), py::kw_only(), py::arg("column") = py::none(),
      py::arg("id_column") = py::none(), py::arg("skip_bad") = false,
      py::arg("improve_to") = py::none(), py::arg("at_most") = py::none(),
      py::arg("rate") = "total", py::arg("units") = "km", py::arg("build") = "1.7",
      py::arg("beta") = py::none(), py::arg("jobs") = py::none(),
      "The ten footing values of the line from the measured footing of its towers (a CSV\n"
      "file with a header, or one number a line), as taven-study footing derives them;\n"
      "column and id_column name a column by its header or number. With improve_to (the\n"
      "footing of a treated tower, in ohms) and at_most (the target of the printed rate,\n"
      "'total' or 'backflash'), the fewest towers to treat, worst first. ValueError, in\n"
      "taven-study's words, for a measurement or an option it refuses. Returns a\n"
      "FootingAnswer.");
}

}  // namespace taven::python
