// taven.sensitivity: taven-study sensitivity from Python; the table as
// objects, one row per field and end with the numbers as numbers, and its
// report as taven-study prints it.
#include "python/sensitivity_binding.h"

#include <pybind11/stl.h>

#include <cmath>
#include <functional>

#include "core/number_format.h"
#include "python/arguments.h"
#include "python/frames.h"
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
#include "study/questions/sensitivity.h"
#include "study/questions/sweep.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// The table's entries hold rows but not the moved lines, which end_record works out again from
// line. The line must therefore stay as it was when the table was computed.
struct SensitivityResult {
  LineHandle line;
  study::SensitivityTable table;
  study::StudyOptions options;
};
using SensitivityHandle = std::shared_ptr<SensitivityResult>;

using Kind = study::CsvCell::Kind;

// Pairs the row already in the table with the moved line that gave it, without running anything. A
// share of 0.1 gives the factor 1.1 for the up end and 0.9 for the down end.
RecordHandle end_record(const SensitivityResult& s, const study::SensitivityEntry& e, bool up) {
  const double factor = up ? 1 + s.table.share : 1 - s.table.share;
  auto record = question_record(study::scale_field(s.line->data, e.field, factor),
                                up ? e.up : e.down, s.options);
  // A moved line is not what the file holds, even when the line it came from was unchanged.
  record->line_changed = true;
  return record;
}

// Builds new dicts and Results at each access, so changing a returned dict does not alter the
// table.
py::list entry_dicts(const SensitivityResult& s) {
  py::list entries;
  for (const study::SensitivityEntry& e : s.table.entries) {
    const study::SweepFieldInfo& info = study::sweep_field_info(e.field);
    py::dict entry;
    entry["field"] = std::string(info.name);
    entry["unit"] = study::field_unit(info, s.line->data);
    entry["down_value"] = e.down_value;
    entry["up_value"] = e.up_value;
    entry["down"] = end_record(s, e, false);
    entry["up"] = end_record(s, e, true);
    // None rather than 0 when there is no effect to give, so a failed move cannot be taken for a
    // field without influence.
    entry["effect"] = e.effect ? py::object(py::float_(*e.effect)) : py::object(py::none());
    entries.append(entry);
  }
  return entries;
}

// The value of an end as a number: the field's value, none when its values
// differ (the report's "x0.9").
std::string end_value_text(const std::string& shown) {
  // "x0.9" gives an empty text and "12.5" is returned as it is. Testing for empty first keeps
  // front() from being called on an empty string.
  return !shown.empty() && shown.front() == 'x' ? "" : shown;
}

std::string number_text(std::optional<double> value) {
  return value ? shortest_decimal(*value) : "";
}

// One row per field and end, largest effect first: the rank, field, unit,
// end, the field's value and the factor, the CSV's columns of the moved
// line, the change of the printed total and the field's effect.
std::vector<study::CsvCell> end_cells(const SensitivityResult& s, size_t rank,
                                      const study::SensitivityEntry& e, bool up) {
  const study::SweepFieldInfo& info = study::sweep_field_info(e.field);
  // Must stay the same formula as in end_record, or the factor shown would not belong to the line
  // returned for that end.
  const double factor = up ? 1 + s.table.share : 1 - s.table.share;
  const std::string value = end_value_text(up ? e.up_value : e.down_value);
  const study::StudyRow& row = up ? e.up : e.down;
  const study::RateChoice total{study::RateKind::total, s.table.units};
  std::optional<double> change;
  // Needs both totals, so it stays empty if either run failed. It is the difference of the printed
  // figures, so a move too small to alter the printed total gives 0.
  if (row.ok && s.table.base.ok)
    change = study::printed_figure(row, total) - study::printed_figure(s.table.base, total);
  // The same columns must come out in the same order for every entry, because sensitivity_frame
  // takes its headings from a single call. A value without text carries 0 only as a filler.
  std::vector<study::CsvCell> cells = {
      {"rank", Kind::count, std::to_string(rank), static_cast<double>(rank)},
      {"field", Kind::text, std::string(info.name), 0},
      {"unit", Kind::text, study::field_unit(info, s.line->data), 0},
      {"end", Kind::text, up ? "up" : "down", 0},
      {"value", Kind::number, value, value.empty() ? 0 : std::strtod(value.c_str(), nullptr)},
      {"factor", Kind::number, shortest_decimal(factor), factor},
  };
  // No varied names are passed, as the field and its value already have columns of their own
  // above.
  for (study::CsvCell& cell : study::csv_cells(row, {})) cells.push_back(std::move(cell));
  // The empty text marks a missing change or effect. The 0 beside it is not a result.
  cells.push_back({"change", Kind::number, number_text(change), change.value_or(0)});
  cells.push_back({"effect", Kind::number, number_text(e.effect), e.effect.value_or(0)});
  return cells;
}

// Follows the order of the table's entries, so the rank is simply the position counted from 1.
// Three entries give six rows, with down before up for each.
py::list sensitivity_rows(const SensitivityResult& s) {
  py::list rows;
  for (size_t n = 0; n < s.table.entries.size(); ++n)
    for (const bool up : {false, true})
      rows.append(cells_row(end_cells(s, n + 1, s.table.entries[n], up)));
  return rows;
}

py::object sensitivity_frame(const SensitivityResult& s) {
  // The columns come from a default entry instead of the first real one, so a table in which every
  // field was skipped still has its headings.
  return rows_frame(frame_columns(end_cells(s, 1, study::SensitivityEntry{}, false)),
                    sensitivity_rows(s));
}

std::string sensitivity_repr(const SensitivityResult& s) {
  return "<taven.SensitivityTable of " + python_repr(s.line->data.line_name) + ": " +
         counted(s.table.entries.size(), "field", "fields") + " moved " +
         study::share_text(s.table.share) + ", " + std::to_string(s.table.skipped.size()) +
         " skipped>";
}

std::string sensitivity_html(const SensitivityResult& s) {
  const std::string units = study::rate_unit_text(s.table.units);
  HtmlTable table("taven.SensitivityTable: each field moved " + study::share_text(s.table.share) +
                      ", by its effect on the printed total " + units,
                  {"field", "unit", "down", "total", "up", "total", "effect"});
  const study::RateChoice total{study::RateKind::total, s.table.units};
  // The rate is read only from a row that was computed, and a failed run shows the word "failed"
  // in its place.
  const auto figure = [&](const study::StudyRow& row) {
    return row.ok ? study::printed_rate(study::chosen_rate(row, total)) : "failed";
  };
  // The line as it stands comes first, for comparison. The cells that only a moved field can fill
  // are left blank.
  table.add_row({"(the line)", "", "", figure(s.table.base), "", "", ""});
  for (const study::SensitivityEntry& e : s.table.entries) {
    const study::SweepFieldInfo& info = study::sweep_field_info(e.field);
    table.add_row({std::string(info.name), study::field_unit(info, s.line->data), e.down_value,
                   figure(e.down), e.up_value, figure(e.up),
                   e.effect ? study::printed_rate(static_cast<Single>(*e.effect)) : ""});
  }
  for (const std::string& why : s.table.skipped) table.add_note("skipped", why);
  return html_tables({table});
}

// Runs the study with the interpreter released, so the callback uses only C++ data. The signal
// check is made beforehand, while the interpreter is still held.
study::SensitivityTable computed_table(const LineObject& line, double share, study::RateUnits units,
                                       const study::StudyOptions& options) {
  SignalCheck interrupted;
  return without_interpreter([&] {
    return study::sensitivity_table(line.data, share, units, [&](const LineData& moved) {
      // Asked before each line is run, so an interruption is noticed between two lines and not in
      // the middle of one. If it throws, no table is returned.
      interrupted();
      return study::study_line(line.file, moved, options, std::nullopt);
    });
  });
}

// Stores what the table was computed from and not the table: the version, line, share, units,
// build and beta. sensitivity_from_state reads the same six positions.
py::tuple sensitivity_state(const SensitivityResult& s) {
  const py::object beta =
      s.options.beta ? py::object(py::float_(double{*s.options.beta})) : py::object(py::none());
  return py::make_tuple(1, line_state(*s.line), s.table.share, rate_units_name(s.table.units),
                        std::string(s.options.build->version), beta);
}

// Computes the table again from the stored inputs, so unpickling takes as long as the first
// computation did.
SensitivityHandle sensitivity_from_state(const py::tuple& state) {
  const auto refuse = [] {
    throw py::value_error("not the state of a pickled taven.SensitivityTable");
  };
  // The order of the tests matters: the size is checked before an item is read, and the type
  // before the cast.
  if (state.size() != 6 || !py::isinstance<py::int_>(state[0]) || py::cast<long>(state[0]) != 1)
    refuse();
  auto result = std::make_shared<SensitivityResult>();
  result->line = std::make_shared<LineObject>(line_from_state(state[1]));
  const double share = number_argument("the share", state[2]);
  // Written as a negation so that NaN is refused too, since every comparison with it is false. A
  // share of 1 would scale the down end to zero.
  if (!(share > 0 && share < 1)) refuse();
  // "total" is there only to complete the pair of arguments, as just the units of the answer are
  // used.
  const study::RateUnits units = rate_choice_argument(py::str("total"), state[3]).units;
  result->options = run_options(state[4], state[5]);
  result->table = computed_table(*result->line, share, units, result->options);
  return result;
}

}  // namespace

void bind_sensitivity_table(py::module_& module) {
  // The holder is the shared pointer that sensitivity and sensitivity_from_state return, so Python
  // and C++ share ownership of one object.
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
            // Uses the row already in the table, so nothing is run here. The changed flag comes
            // from the line itself, unlike the ends, where it is always set.
            auto record = question_record(s.line->data, s.table.base, s.options);
            record->line_changed = s.line->changed;
            return record;
          },
          "The Result of the line as it is.")
      .def_property_readonly(
          "entries", &entry_dicts,
          "The fields, largest effect on the total first, each a dict: field, unit,\n"
          "down_value and up_value (the field's value at each end as the report shows it, or\n"
          "the factor 'x0.9' when its values differ), down and up (Results), effect (the larger\n"
          "change of the printed total at either end, None when a move failed).")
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
      .def("rows", &sensitivity_rows,
           "One dict per field and end (down first), largest effect first: rank, field, unit,\n"
           "end ('down' or 'up'), value (the field's value there; None when its values differ),\n"
           "factor, the columns of taven-study's CSV for the moved line (the rates as printed\n"
           "numbers, error, warning), change (of the printed total from the line's) and effect.")
      .def("to_frame", &sensitivity_frame,
           "rows() as a pandas DataFrame (without pandas, the rows).")
      .def(
          "report",
          [](const SensitivityResult& s, const py::object& format_arg) {
            const std::string format = text_argument("format", format_arg);
            // The CSV is returned without the heading that goes above the table form, so its text
            // holds nothing but the CSV.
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
      .def(
          "__eq__",
          [](const SensitivityResult& a, const py::object& b) {
            // Compares the pickled states, so two tables are equal when their inputs are, and
            // nothing is computed. The type is tested first because the cast would throw for
            // another object.
            return py::isinstance<SensitivityResult>(b) &&
                   sensitivity_state(a).equal(
                       sensitivity_state(py::cast<const SensitivityResult&>(b)));
          },
          py::is_operator())
      .def("__repr__", &sensitivity_repr)
      .def("_repr_html_", &sensitivity_html)
      .def(py::pickle(&sensitivity_state, &sensitivity_from_state));
}

void bind_sensitivity(py::module_& module) {
  module.def(
      "sensitivity",
      [](const py::object& line, const py::object& by, const py::object& units,
         const py::object& build, const py::object& beta) {
        auto result = std::make_shared<SensitivityResult>();
        std::string error;
        // The text is parsed as on the command line, so '10%' becomes a share of 0.1.
        const std::optional<double> share = study::parse_share(text_argument("by", by), error);
        if (!share) throw py::value_error(error);
        const study::RateUnits chosen = rate_choice_argument(py::str("total"), units).units;
        result->options = run_options(build, beta);
        // The result keeps this handle, and base and entries read it long after the table is made.
        result->line = line_copy(line);
        // Comes last because it is the long step: the share, units, build, beta and line have been
        // through their checks by now.
        result->table = computed_table(*result->line, *share, chosen, result->options);
        return result;
      },
      py::arg("line"), py::kw_only(), py::arg("by") = "10%", py::arg("units") = "km",
      py::arg("build") = "1.7", py::arg("beta") = py::none(),
      "Move each field of the line down and up by the share by ('10%'), one at a time, and\n"
      "rank the fields by their effect on the printed total, as taven-study sensitivity\n"
      "does. units 'km' or 'mi' for the rates shown. Returns a SensitivityTable.");
}

}  // namespace taven::python
