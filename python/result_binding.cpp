/*
 * Binds one computed record as Result and a list of them as Results. The getters read the record's
 * row, and a failed row gives None or an empty dict instead of figures; those that need more than
 * the row ask the record for line_rates(). The rows, the data frame and the HTML table of a list
 * are built from the same CSV cells, so they share their names, with the varied fields taken from
 * the list's varied names. Pickling a list stores the state of each record and the varied names,
 * which must agree when they are read back.
 */
#include "python/result_binding.h"

#include <pybind11/stl.h>

#include "python/arguments.h"
#include "python/frames.h"
#include "python/line_object.h"
#include "python/result_display.h"
#include "python/run_record.h"
#include "python/text_conversion.h"
#include "study/lines/line_warnings.h"
#include "study/output/rate_text.h"
#include "study/questions/rate_choice.h"

namespace py = pybind11;

namespace taven::python {

namespace {

using ResultClass = py::class_<RunRecord, RecordHandle>;

// A figure of a computed record; None for a failed one.
template <typename Figure>
py::object when_computed(RunRecord& record, Figure figure) {
  // The test comes before line_rates(), so that is not asked of a failed record. The record is
  // taken non-const for that call, unlike in the getters that read only the row.
  if (!record.row.ok) return py::none();
  return py::float_(figure(record.line_rates()));
}

// One walk over the six rates serves both dicts: `printed` gives each as the text of the final
// results, otherwise the stored single is widened to a double. A failed record gives an empty
// dict, so a lookup by name raises KeyError instead of giving a false zero.
py::dict named_figures(const RunRecord& record, bool printed) {
  py::dict figures;
  if (!record.row.ok) return figures;
  for (const study::NamedRate& rate : study::named_rates(record.row)) {
    const py::str name(std::string(rate.name));
    if (printed) {
      figures[name] = py::str(study::printed_rate(rate.value));
    } else {
      figures[name] = double{rate.value};
    }
  }
  return figures;
}

py::bytes results_text(const RunRecord& record) {
  study::ResultsText text;
  {
    // Other Python threads can run while the text is made, so nothing in this block may touch a
    // Python object. The text is declared outside it because the bytes object can be built only
    // once the interpreter is held again.
    const py::gil_scoped_release release;
    text = study::study_results_text(record.line, record.options);
  }
  return py::bytes(text.text);
}

void bind_result_origin(ResultClass& result) {
  result
      .def_property_readonly(
          "ok", [](const RunRecord& r) { return r.row.ok; }, "Whether the line was computed.")
      .def_property_readonly(
          "error", [](const RunRecord& r) { return text_to_python(r.row.error); },
          "What failed, as taven-study reports it ('FILE: ERROR IN LINE 5217  ERROR CODE\n"
          "11'); '' for a computed line.")
      .def_property_readonly(
          "file", [](const RunRecord& r) { return text_to_python(r.row.file); },
          "The name of the line's file ('' for none).")
      .def_property_readonly(
          "changed", [](const RunRecord& r) { return r.line_changed; },
          "True when the line computed was changed since it was read from its file.")
      .def_property_readonly(
          "line_name", [](const RunRecord& r) { return text_to_python(r.row.line_name); },
          "The line's name.")
      .def_property_readonly(
          "unshielded", [](const RunRecord& r) { return r.row.unshielded; },
          "True for a line without shield wires: its shielding figures are the tripout rate.")
      .def_property_readonly(
          "build", [](const RunRecord& r) { return std::string(r.options.build->version); },
          "The build whose formulas were used: '1.7' or '1.6'.")
      .def_property_readonly(
          "beta_given",
          [](const RunRecord& r) -> py::object {
            // Tests whether a BETA is present, not its value, so a given 0 would still read as 0.0
            // and not as None.
            if (!r.options.beta) return py::none();
            return py::float_(*r.options.beta);
          },
          "The BETA given to the run, or None when the guess was accepted.")
      .def_property_readonly(
          "values",
          [](const RunRecord& r) {
            // Holds no value for a plain run, one for a sweep of one field and two for a sweep of
            // two, in that order.
            py::list values;
            if (r.row.varied_value) values.append(*r.row.varied_value);
            if (r.row.second_varied_value) values.append(*r.row.second_varied_value);
            return py::tuple(values);
          },
          "The values of the varied fields of a sweep, first field first (empty for a run).")
      .def_property_readonly(
          "line",
          [](const RunRecord& r) {
            // A new LineObject is made at each read, so setting a field on it changes neither this
            // record nor a line read from it earlier. It keeps the file name and the changed flag
            // of the line that was computed.
            return std::make_shared<LineObject>(LineObject{r.line, r.row.file, r.line_changed});
          },
          "A copy of the line as computed (with a sweep's values set).");
}

void bind_result_figures(ResultClass& result) {
  result
      .def_property_readonly(
          "printed", [](const RunRecord& r) { return named_figures(r, true); },
          "The six rates as the final results print them, as texts: {'backflash_km': '3.217',\n"
          "...}; empty for a failed line.")
      .def_property_readonly(
          "stored", [](const RunRecord& r) { return named_figures(r, false); },
          "The six rates as the run stores them (single precision, before the print rounds\n"
          "them): {'backflash_km': 3.2171..., ...}; empty for a failed line.")
      .def_property_readonly(
          "warnings", [](const RunRecord& r) { return r.row.warnings; },
          "The warnings of the line as bits, 0 for none (warning gives them in words).")
      .def_property_readonly(
          "warning", [](const RunRecord& r) { return study::warning_text(r.row.warnings); },
          "Where the method stops describing the line well, in words ('' for nothing).")
      .def_property_readonly(
          "beta",
          [](RunRecord& r) { return when_computed(r, [](const RunFigures& x) { return x.beta; }); },
          "The BETA used (the guess, or the BETA given; 0 when no conductor was evaluated).")
      .def_property_readonly(
          "strokes_to_line",
          [](RunRecord& r) {
            // Each of these getters picks one member of the figures, and when_computed adds the
            // common rule for failed records.
            return when_computed(r, [](const RunFigures& x) { return x.strokes_to_line; });
          },
          "Strokes to the line per 100 km per year, as stored.")
      .def_property_readonly(
          "shielding_failure_rate",
          [](RunRecord& r) {
            return when_computed(r, [](const RunFigures& x) { return x.shielding_failure_rate; });
          },
          "The shielding failure rate (the tripout rate of a line without shield wires) per\n"
          "100 km-years, as stored before the final results cut it to hundredths.")
      .def_property_readonly(
          "backflash_rate",
          [](RunRecord& r) {
            return when_computed(r, [](const RunFigures& x) { return x.backflash_rate; });
          },
          "The backflashover rate per 100 km-years, as stored.")
      .def_property_readonly(
          "hand_calculation",
          [](RunRecord& r) -> py::object {
            // Does its own test for failure because when_computed gives floats, and this figure is
            // a bool.
            if (!r.row.ok) return py::none();
            return py::bool_(r.line_rates().hand_calculation);
          },
          "True when an exposed conductor's geometry could not be treated and the shielding\n"
          "calculation ended, as the results say, for a calculation by hand.");
  // An empty row is used only for the names of the rates, so the attributes follow the list in
  // named_rates and a rate added there gets one here without further code.
  for (const study::NamedRate& rate : study::named_rates(study::StudyRow{})) {
    const std::string name(rate.name);
    result.def_property_readonly(
        name.c_str(),
        [name](const RunRecord& r) -> py::object {
          // The rate is looked up by name at each read, in the row of the record asked. What comes
          // back is the value rounded as printed: a stored 3.2171 reads as 3.217 here and in full
          // under `stored`.
          if (!r.row.ok) return py::none();
          for (const study::NamedRate& figure : study::named_rates(r.row)) {
            if (figure.name == name) return py::float_(study::printed_value(figure.value));
          }
          return py::none();
        },
        ("The " + name + " figure as the final results print it, as a number.").c_str());
  }
}

void bind_result_methods(ResultClass& result) {
  result
      .def(
          "row", [](const RunRecord& r) { return record_row(r); },
          "The row of taven-study's CSV for this result, as a dict: the varied fields, file,\n"
          "line_name, status, the six rates (numbers as printed), unshielded, error and warning.")
      .def("results_text", &results_text,
           "The bytes of the results file of the run, as taven writes it when the output goes\n"
           "to disk (and taven-study --results): for a failed line, what it holds at the fault.")
      .def(
          "__eq__",
          [](const RunRecord& a, const py::object& b) {
            // The type is tested first because the cast throws for an object of another class;
            // comparing a Result with None thus gives False and no error.
            return py::isinstance<RunRecord>(b) && same_records(a, py::cast<const RunRecord&>(b));
          },
          py::is_operator())
      .def("__repr__", &record_repr)
      .def("_repr_html_", &record_html)
      .def(py::pickle([](const RunRecord& r) { return record_state(r); },
                      [](const py::tuple& state) { return record_from_state(state); }));
}

py::list results_rows(const ResultList& s) {
  // Each dict comes from the record's own cells, while the column names come from the list, so the
  // two fit only while every record has the list's varied fields.
  py::list rows;
  for (const auto& record : s.records) rows.append(record_row(*record));
  return rows;
}

std::vector<FrameColumn> results_columns(const ResultList& s) {
  // The cells of an empty row give the columns, so a list without records still has its full set
  // of names.
  return frame_columns(study::csv_cells(study::StudyRow{}, s.varied));
}

std::string results_html(const ResultList& s) {
  // The heading must keep the order in which record_cells gives its cells, since add_row below
  // receives texts without names. A name put in another place here would set values under the
  // wrong heading.
  std::vector<std::string> head = s.varied;
  for (const char* name : {"file", "line_name", "status", "backflash_km", "shielding_km",
                           "total_km", "total_mi", "error", "warning"})
    head.emplace_back(name);
  HtmlTable table("taven.Results of " + std::to_string(s.records.size()), head);
  // Limits the table in a notebook: of 23 records, 20 are shown and the note says that 3 more
  // follow.
  constexpr size_t SHOWN = 20;
  for (size_t i = 0; i < s.records.size() && i < SHOWN; ++i) {
    std::vector<std::string> cells;
    // Drops the cells whose names are not in the heading, such as the other rates per mile, and
    // keeps the rest in their order.
    for (const study::CsvCell& cell : record_cells(*s.records[i]))
      if (std::find(head.begin(), head.end(), cell.name) != head.end()) cells.push_back(cell.text);
    table.add_row(cells);
  }
  if (s.records.size() > SHOWN)
    table.add_note("...", std::to_string(s.records.size() - SHOWN) +
                              " more (rows() and to_frame() give them all)");
  return html_tables({table});
}

// A list of results pickles as the states of its results.
py::tuple results_state(const ResultList& s) {
  // The tuple is a version number, the varied names and the list of record states, in the order
  // results_from_state tests them.
  py::list records;
  for (const auto& record : s.records) records.append(record_state(*record));
  py::list varied;
  for (const std::string& name : s.varied) varied.append(py::str(name));
  return py::make_tuple(1, py::tuple(varied), records);
}

ResultList results_from_state(const py::tuple& state) {
  const auto refuse = [] { throw py::value_error("not the state of a pickled taven.Results"); };
  // The conditions run from left to right, so the size is known before an item is taken and the
  // first item is known to be an int before it is cast.
  if (state.size() != 3 || !py::isinstance<py::int_>(state[0]) || py::cast<long>(state[0]) != 1 ||
      !py::isinstance<py::tuple>(state[1]) || !py::isinstance<py::list>(state[2]))
    refuse();
  ResultList list;
  for (py::handle name : state[1]) list.varied.push_back(text_argument("a varied field", name));
  for (py::handle record : state[2]) {
    // record_from_state checks each record by itself; the next line then checks it against the
    // list. A record with other varied fields would give rows that do not match the list's
    // columns.
    list.records.push_back(record_from_state(record));
    if (list.records.back()->varied != list.varied) refuse();
  }
  return list;
}

}  // namespace

void bind_result(py::module_& module) {
  ResultClass result(
      module, "Result",
      "One computed line (or one value of a sweep): the figures of the final results as\n"
      "they print and as stored, every figure of the run, and the results file.\n\n"
      "The six printed rates are attributes, by the names of taven-study's CSV columns\n"
      "(backflash_km, backflash_mi, shielding_km, shielding_mi, total_km, total_mi): each the\n"
      "value the final results print ('###.###'), as a number. A line whose calculation\n"
      "failed has ok False, its error in error, and None for every figure. A Result pickles;\n"
      "unpickling computes its line again, which must give the figures carried.");
  // The three calls add to the same class object, which was registered above; they are split only
  // by subject, and none relies on another having run.
  bind_result_origin(result);
  bind_result_figures(result);
  bind_result_methods(result);
}

void bind_results(py::module_& module) {
  py::class_<ResultList>(
      module, "Results",
      "Computed lines in input order (what run_many and sweep give): a sequence of Result,\n"
      "with rows() and to_frame() for a table of them.")
      .def("__len__", [](const ResultList& s) { return s.records.size(); })
      .def(
          "__getitem__",
          [](const ResultList& s, py::ssize_t index) {
            // The length is made signed so that a negative index can be added to it and compared.
            // With three results, -1 becomes 2 and gives the last, while -4 becomes -1 and is
            // refused.
            const auto length = static_cast<py::ssize_t>(s.records.size());
            if (index < 0) index += length;
            if (index < 0 || index >= length) throw py::index_error("result index out of range");
            // Gives the handle and not a copy of the record, so the Result and the list refer to
            // the same one.
            return s.records[static_cast<size_t>(index)];
          },
          py::arg("index"))
      .def("__iter__",
           [](const ResultList& s) {
             // The items are collected first, so the iterator owns what it walks and does not
             // depend on the list staying alive.
             py::list items;
             for (const auto& record : s.records) items.append(record);
             return py::iter(items);
           })
      .def_property_readonly(
          "columns", [](const ResultList& s) { return column_names(results_columns(s)); },
          "The names of the columns of rows() and to_frame(): taven-study's CSV columns.")
      .def("rows", &results_rows,
           "One dict per result, by the columns of taven-study's CSV (see Result.row).")
      .def(
          "to_frame",
          [](const ResultList& s) { return rows_frame(results_columns(s), results_rows(s)); },
          "A pandas DataFrame with the columns of taven-study's CSV, one row per result (the\n"
          "rates as the numbers printed, NaN for a failed line; unshielded a nullable boolean);\n"
          "without pandas, the same rows as a list of dicts.")
      .def(
          "__eq__",
          [](const ResultList& a, const py::object& b) {
            if (!py::isinstance<ResultList>(b)) return false;
            const auto& other = py::cast<const ResultList&>(b);
            // The names and the sizes are compared before the records, which also keeps the index
            // below within both lists. Order counts: the same results in another order are not
            // equal.
            if (a.varied != other.varied || a.records.size() != other.records.size()) return false;
            for (size_t i = 0; i < a.records.size(); ++i)
              if (!same_records(*a.records[i], *other.records[i])) return false;
            return true;
          },
          py::is_operator())
      .def("__repr__", &records_repr)
      .def("_repr_html_", &results_html)
      .def(py::pickle(&results_state, &results_from_state));
}

}  // namespace taven::python
