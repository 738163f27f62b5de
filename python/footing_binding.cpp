// taven.footing: the ten footing values of a line from the measured footing
// of its towers and, with improve_to and at_most, the fewest towers to
// treat, as taven-study footing answers them, on the same rules.
#include "python/footing_binding.h"

#include <pybind11/stl.h>

#include <climits>

#include "core/number_format.h"
#include "python/arguments.h"
#include "python/footing_answer.h"
#include "python/frames.h"
#include "python/html_table.h"
#include "python/line_binding.h"
#include "python/line_display.h"
#include "python/question_arguments.h"
#include "python/result_display.h"
#include "python/run_record.h"
#include "python/text_conversion.h"
#include "study/footing/footing_question.h"
#include "study/footing/footing_report.h"
#include "study/output/study_message.h"

namespace py = pybind11;

namespace taven::python {

namespace {

using FootingClass = py::class_<FootingResult, FootingHandle>;

// The row must be the one computed for this same footing, as the record pairs the two.
// line_changed is set because the record's line carries a footing put in by with_footing, not the
// one it was read with.
RecordHandle footing_record(const FootingResult& f, const study::FootingDistribution& footing,
                            const study::StudyRow& row) {
  auto record = question_record(study::with_footing(f.line->data, footing), row, f.options);
  record->line_changed = true;
  return record;
}

// Follows the order in which answer_footing stored the steps. Each result is built from the step's
// stored row and footing, and without improve_to the list is empty.
py::list step_dicts(const FootingResult& f) {
  py::list steps;
  for (const study::TreatmentStep& step : f.steps) {
    py::dict item;
    item["treated"] = step.treated;
    item["footing"] = footing_values_list(step.footing);
    item["meets"] = step.meets;
    item["result"] = footing_record(f, step.footing, step.row);
    steps.append(item);
  }
  return steps;
}

py::list footing_rows(const FootingResult& f) {
  py::list rows;
  for (const auto& cells : footing_cells(f)) rows.append(cells_row(cells));
  return rows;
}

// For a line named L1 with 12 measured towers and 2 to treat, this gives the name in Python
// quotes, "12 towers measured, footing", the ten values joined by slashes, "ohm" and "2 towers to
// treat". Without a question treatment is empty and the text ends after "ohm". A fewest count of 0
// is still shown, since the test is whether fewest is set, not whether it is above zero.
std::string footing_repr(const FootingResult& f) {
  std::string text = "<taven.FootingAnswer " + python_repr(f.line->data.line_name) + ": " +
                     counted(f.measured.towers.size(), "tower", "towers") + " measured, footing";
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    text += (k == 1 ? " " : "/") + shortest_decimal(f.footing[k]);
  text += " ohm";
  if (f.treatment) {
    text += f.treatment->fewest
                ? ", " + counted(f.treatment->fewest->treated, "tower", "towers") + " to treat"
                : ", no count of towers treated meets the target";
  }
  return text + ">";
}

// Builds two tables: the footing values by percentage of towers, and the rates. The values sit at
// indexes 1 to FOOTING_VALUES, so k = 3 is both d[3] and the column headed "30 %".
std::string footing_html(const FootingResult& f) {
  std::vector<std::string> head = {"towers exceeding"};
  for (int k = 1; k <= FOOTING_VALUES; ++k) head.push_back(std::to_string(10 * k) + " %");
  HtmlTable values("taven.FootingAnswer: " + counted(f.measured.towers.size(), "tower", "towers") +
                       " measured, in " + f.measured_file,
                   head);
  const auto add_values = [&](const std::string& label, const study::FootingDistribution& d) {
    std::vector<std::string> cells = {label};
    for (int k = 1; k <= FOOTING_VALUES; ++k) cells.push_back(shortest_decimal(d[k]));
    values.add_row(cells);
  };
  add_values("in the file (ohm)", study::footing_of(f.line->data));
  add_values("measured (ohm)", f.footing);
  // labels and rows run in parallel, so an entry added to one needs its partner in the other. rows
  // holds pointers into f, which therefore has to outlive the call to figures_table.
  std::vector<std::string> labels = {"in the file", "measured"};
  std::vector<const study::StudyRow*> rows = {&f.own, &f.with_measured};
  if (f.treatment) {
    // When no count meets the target, the best one found is shown instead, and the note below says
    // that none does.
    const auto& last = f.treatment->fewest ? f.treatment->fewest : f.treatment->best;
    // A count of 0 is the measured footing itself, which already has its row in both tables.
    if (last && last->treated > 0) {
      add_values(study::treated_label(last->treated) + " (ohm)", last->footing);
      labels.push_back(study::treated_label(last->treated));
      rows.push_back(&last->row);
    }
    values.add_note("fewest", f.treatment->fewest
                                  ? counted(f.treatment->fewest->treated, "tower", "towers") +
                                        " treated meet the target"
                                  : "no count of towers treated meets the target");
  }
  return html_tables({values, figures_table("The rates", labels, rows)});
}

// The names are matched exactly, so 'CSV' is refused with a ValueError that quotes what was given.
study::OutputFormat format_argument(const py::object& format) {
  const std::string name = text_argument("format", format);
  if (name == "table") return study::OutputFormat::table;
  if (name == "csv") return study::OutputFormat::csv;
  if (name == "json") return study::OutputFormat::json;
  throw py::value_error("format must be 'table', 'csv' or 'json', not " +
                        study::quoted_excerpt(name));
}

// These properties only read the result. The lists and the line object are built anew on each
// access, so a caller who changes one does not change the answer.
void bind_footing_values(FootingClass& answer) {
  answer
      .def_property_readonly(
          "footing", [](const FootingResult& f) { return footing_values_list(f.footing); },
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
            auto record = question_record(f.line->data, f.own, f.options);
            // own was computed from the line as it was passed in, so the record takes over that
            // line's flag instead of setting it to true as footing_record does. A line altered
            // before the call stays marked as changed.
            record->line_changed = f.line->changed;
            return record;
          },
          "The Result of the line as its file holds it.")
      .def_property_readonly(
          "measured",
          [](const FootingResult& f) { return footing_record(f, f.footing, f.with_measured); },
          "The Result of the line with the measured footing.")
      .def_property_readonly(
          "line_with_measured",
          [](const FootingResult& f) {
            // The new line keeps the source line's file name but is marked as changed, because its
            // footing is no longer that file's.
            return std::make_shared<LineObject>(
                LineObject{study::with_footing(f.line->data, f.footing), f.line->file, true});
          },
          "The line with the measured footing, as taven-study footing --write writes it.");
}

void bind_footing_plan(FootingClass& answer) {
  answer
      .def_property_readonly(
          "fewest",
          [](const FootingResult& f) -> py::object {
            // None covers two cases: no question was asked, so treatment is empty, or no count
            // meets the target. A result of 0 is a real answer, so callers should test for None
            // and not for truth.
            if (!f.treatment || !f.treatment->fewest) return py::none();
            return py::int_(f.treatment->fewest->treated);
          },
          "With improve_to: the fewest towers to treat for the rate to meet at_most (0: the\n"
          "measured footing meets it), None when no count does or without improve_to.")
      .def_property_readonly(
          "treated_towers",
          [](const FootingResult& f) {
            py::list towers;
            // The list is empty in three cases: no question, no count that meets the target, and a
            // fewest count of 0.
            if (!f.treatment || !f.treatment->fewest) return towers;
            // Sorted again from the measured towers, with the same function answer_footing uses,
            // so the labels fit the count. With fewest at 2, the labels of worst[0] and worst[1]
            // are returned; the second loop condition keeps n within the towers there are.
            const auto worst = study::worst_first(f.measured.towers);
            for (size_t n = 0; n < f.treatment->fewest->treated && n < worst.size(); ++n)
              towers.append(text_to_python(study::tower_label(worst[n])));
            return towers;
          },
          "With improve_to: the towers to treat, worst first, by their ids ('row 12' without\n"
          "an id column); empty when no count meets the target.")
      .def_property_readonly("steps", &step_dicts,
                             "With improve_to: the counts computed, in order, each a dict of "
                             "treated, footing,\nmeets and result.")
      .def("rows", &footing_rows,
           "The rows of taven-study footing's CSV, as dicts: one per count of towers treated\n"
           "(towers_treated, an int), or the measured footing's alone without improve_to, with\n"
           "the CSV's columns and meets (None without a target).")
      .def(
          "to_frame",
          [](const FootingResult& f) {
            // The columns come from the first row alone. That is enough because footing_cells
            // builds each row from the same treatment columns plus meets.
            return rows_frame(frame_columns(footing_cells(f).front()), footing_rows(f));
          },
          "rows() as a pandas DataFrame (without pandas, the rows).")
      .def(
          "report",
          [](const FootingResult& f, const py::object& format) {
            return text_to_python(footing_report(f, format_argument(format)));
          },
          py::arg("format") = "table",
          "The report as taven-study footing prints it: 'table', 'csv' or 'json'.");
}

}  // namespace

// The class is registered first, then handed to the two helpers, which add their properties and
// methods to the same Python type.
void bind_footing_answer(py::module_& module) {
  FootingClass answer(
      module, "FootingAnswer",
      "The footing of a line from the measured footing of its towers (taven.footing).");
  bind_footing_values(answer);
  bind_footing_plan(answer);
  answer
      .def(
          "__eq__",
          [](const FootingResult& a, const py::object& b) {
            // Equality compares the pickled inputs, not the computed rates, so a new item in
            // footing_state also becomes part of equality. The same measurements read from
            // differently named files are unequal, because the file name is in the state. The type
            // test comes first, so comparing with some other object gives False and the cast
            // cannot fail.
            return py::isinstance<FootingResult>(b) &&
                   footing_state(a).equal(footing_state(py::cast<const FootingResult&>(b)));
          },
          py::is_operator())
      .def("__repr__", &footing_repr)
      .def("_repr_html_", &footing_html)
      .def(py::pickle(&footing_state, &footing_from_state));
}

namespace {

// Lets a column be named by header or by number: 'R' is passed on as it is and 3 becomes "3".
// Numbers start at 1, so 0 and negative ones are refused. bool is a subclass of int in Python, so
// it is excluded explicitly; otherwise True would pass as column 1.
std::string optional_text(const char* name, py::handle value) {
  if (value.is_none()) return "";
  if (PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr()))
    return std::to_string(whole_argument(name, value, 1, LONG_MAX));
  return text_argument(name, value);
}

// The question of the towers to treat, when improve_to is given, refused
// as taven-study refuses its options.
std::optional<study::TreatmentQuestion> treatment_question(const py::object& improve_to,
                                                           const py::object& at_most,
                                                           const py::object& rate,
                                                           const py::object& units) {
  std::optional<Single> treated_ohms;
  std::string error;
  if (!improve_to.is_none()) {
    // The value goes through text, so that it is parsed by the study's own rule and refused in its
    // words, left in error.
    treated_ohms = study::treated_footing(ohms_text("improve_to", improve_to), "improve_to", error);
    if (!treated_ohms) throw py::value_error(error);
  }
  const std::optional<double> target = optional_number_argument("at_most", at_most);
  // Both or neither: improve_to=10 without at_most raises here, and so does at_most alone. Past
  // this check, a set treated_ohms means that target is set too, which the last lines rely on when
  // they dereference it.
  if (treated_ohms.has_value() != target.has_value())
    throw py::value_error(
        "improve_to and at_most go together: the footing of a treated tower and the target");
  if (target) {
    if (auto refused = study::treatment_target_refused(*target, "at_most"))
      throw py::value_error(*refused);
  }
  // Checked before the early return, so a wrong rate or units raises even when there is no target.
  // Without improve_to the valid choice is then dropped.
  const study::RateChoice choice = rate_choice_argument(rate, units, study::footing_target_rates());
  if (!treated_ohms) return std::nullopt;
  study::TreatmentQuestion question;
  question.treated_ohms = *treated_ohms;
  question.rate = choice;
  question.at_most = *target;
  return question;
}

}  // namespace

void bind_footing(py::module_& module) {
  module.def(
      "footing",
      [](const py::object& line, const py::object& measured_path, const py::object& column,
         const py::object& id_column, const py::object& skip_bad, const py::object& improve_to,
         const py::object& at_most, const py::object& rate, const py::object& units,
         const py::object& build, const py::object& beta, const py::object& jobs) {
        // The options, thread count and target are checked before the measured file is opened, so
        // a wrong argument is reported without reading it. The line is converted last. Reordering
        // these steps changes which error a caller sees when several arguments are wrong.
        auto result = std::make_shared<FootingResult>();
        result->options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        result->question = treatment_question(improve_to, at_most, rate, units);
        study::MeasuredColumns columns;
        columns.footing = optional_text("column", column);
        columns.id = optional_text("id_column", id_column);
        // Only a real bool is taken. Python's truth rule would turn the text 'False' into true and
        // skip rows without a word.
        if (!PyBool_Check(skip_bad.ptr()))
          throw py::type_error("skip_bad must be True or False, not " + type_name(skip_bad));
        columns.skip_bad = skip_bad.ptr() == Py_True;
        result->measured_file = path_from_python(measured_path, "measured");
        std::string error;
        // An empty optional means the file was refused, with the reason in error. Rows passed over
        // under skip_bad are not a refusal; they are listed in skipped_rows.
        std::optional<study::MeasuredFootings> measured =
            study::read_measured_file(result->measured_file, columns, error);
        if (!measured) throw py::value_error(error);
        result->measured = std::move(*measured);
        result->line = line_copy(line);
        // Every input has to be in place by now, as answer_footing reads them all from the result.
        // Unpickling ends with the same call, so both routes compute the answer alike.
        answer_footing(*result, threads);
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
      "FootingAnswer; Ctrl-C stops it between counts (KeyboardInterrupt).");
}

}  // namespace taven::python
