#include "python/run_record.h"

#include <pybind11/stl.h>

#include "python/line_object.h"
#include "python/text_conversion.h"
#include "study/output/rate_text.h"
#include "study/questions/rate_choice.h"

namespace py = pybind11;

namespace taven::python {

const RunFigures& RunRecord::line_rates() {
  if (!rates) rates = study::study_line_rates(line, options);
  return *rates;
}

RunRecord computed_record(const std::string& file, const LineData& line,
                          const study::StudyOptions& options) {
  RunRecord record;
  record.line = line;
  record.options = options;
  try {
    record.rates = study::study_line_rates(line, options);
    record.row = study::computed_row(file, line, *record.rates);
  } catch (const RunTimeError& error) {
    record.row = study::fault_row(file, line, error, options);
  }
  return record;
}

namespace {

std::vector<std::string> column_names(const std::vector<std::string>& varied) {
  std::vector<std::string> names;
  for (const study::CsvCell& cell : study::csv_cells(study::StudyRow{}, varied))
    names.push_back(cell.name);
  return names;
}

// A figure of a computed record; None for a failed one.
template <typename Figure>
py::object when_computed(RunRecord& record, Figure figure) {
  if (!record.row.ok) return py::none();
  return py::float_(figure(record.line_rates()));
}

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

std::string record_repr(const RunRecord& record) {
  std::string text = "<taven.Result " + std::string(py::repr(text_to_python(record.row.line_name)));
  if (!record.row.file.empty())
    text += " from " + std::string(py::str(text_to_python(record.row.file)));
  for (size_t n = 0; n < record.varied.size(); ++n) {
    const std::optional<double>& value =
        n == 0 ? record.row.varied_value : record.row.second_varied_value;
    if (value) text += ", " + record.varied[n] + "=" + std::string(py::repr(py::float_(*value)));
  }
  text += ", build " + std::string(record.options.build->version);
  if (!record.row.ok)
    return text + ": " + std::string(py::str(text_to_python(record.row.error))) + ">";
  for (const study::NamedRate& rate : study::named_rates(record.row))
    text += ", " + std::string(rate.name) + " " + study::printed_rate(rate.value);
  if (record.row.unshielded) text += ", no shield wires";
  return text + ">";
}

py::object frame_or_rows(const std::vector<std::string>& varied, const py::list& rows) {
  return rows_frame(column_names(varied), rows);
}

}  // namespace

py::object rows_frame(const std::vector<std::string>& columns, const py::list& rows) {
  py::object pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_ImportError)) throw;
    return rows;
  }
  py::list names;
  for (const std::string& name : columns) names.append(py::str(name));
  return pandas.attr("DataFrame")(rows, py::arg("columns") = names);
}

py::object csv_cell_value(const study::CsvCell& cell) {
  using Kind = study::CsvCell::Kind;
  if (cell.kind == Kind::number)
    return cell.text.empty() ? py::object(py::none()) : py::object(py::float_(cell.number));
  if (cell.kind == Kind::yes_no)
    return cell.text.empty() ? py::object(py::none()) : py::object(py::bool_(cell.text == "yes"));
  return text_to_python(cell.text);
}

py::dict record_row(const RunRecord& record) {
  py::dict row;
  for (const study::CsvCell& cell : study::csv_cells(record.row, record.varied))
    row[py::str(cell.name)] = csv_cell_value(cell);
  return row;
}

void bind_records(py::module_& module) {
  py::class_<RunRecord, RecordHandle> result(
      module, "Result",
      "One computed line (or one value of a sweep): the figures of the final results as\n"
      "they print and as stored, every figure of the run, and the results file.\n\n"
      "The six printed rates are attributes, by the names of taven-study's CSV columns\n"
      "(backflash_km, backflash_mi, shielding_km, shielding_mi, total_km, total_mi): each the\n"
      "value the final results print ('###.###'), as a number. A line whose calculation\n"
      "failed has ok False, its error in error, and None for every figure.");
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
            if (!r.options.beta) return py::none();
            return py::float_(*r.options.beta);
          },
          "The BETA given to the run, or None when the guess was accepted.")
      .def_property_readonly(
          "printed", [](const RunRecord& r) { return named_figures(r, true); },
          "The six rates as the final results print them, as texts: {'backflash_km': '3.217',\n"
          "...}; empty for a failed line.")
      .def_property_readonly(
          "stored", [](const RunRecord& r) { return named_figures(r, false); },
          "The six rates as the run stores them (single precision, before the print rounds\n"
          "them): {'backflash_km': 3.2171..., ...}; empty for a failed line.")
      .def_property_readonly(
          "beta",
          [](RunRecord& r) { return when_computed(r, [](const RunFigures& x) { return x.beta; }); },
          "The BETA used (the guess, or the BETA given; 0 when no conductor was evaluated).")
      .def_property_readonly(
          "strokes_to_line",
          [](RunRecord& r) {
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
            if (!r.row.ok) return py::none();
            return py::bool_(r.line_rates().hand_calculation);
          },
          "True when an exposed conductor's geometry could not be treated and the shielding\n"
          "calculation ended, as the results say, for a calculation by hand.")
      .def_property_readonly(
          "values",
          [](const RunRecord& r) {
            py::list values;
            if (r.row.varied_value) values.append(*r.row.varied_value);
            if (r.row.second_varied_value) values.append(*r.row.second_varied_value);
            return py::tuple(values);
          },
          "The values of the varied fields of a sweep, first field first (empty for a run).")
      .def_property_readonly(
          "line",
          [](const RunRecord& r) {
            auto object = std::make_shared<LineObject>();
            object->data = r.line;
            object->file = r.row.file;
            return object;
          },
          "A copy of the line as computed (with a sweep's values set).")
      .def(
          "row", [](const RunRecord& r) { return record_row(r); },
          "The row of taven-study's CSV for this result, as a dict: the varied fields, file,\n"
          "line_name, status, the six rates (numbers as printed), unshielded, error and warning.")
      .def(
          "results_text",
          [](const RunRecord& r) {
            study::ResultsText text;
            {
              py::gil_scoped_release release;
              text = study::study_results_text(r.line, r.options);
            }
            return py::bytes(text.text);
          },
          "The bytes of the results file of the run, as taven writes it when the output goes\n"
          "to disk (and taven-study --results): for a failed line, what it holds at the fault.")
      .def("__repr__", &record_repr);

  for (const study::NamedRate& rate : study::named_rates(study::StudyRow{})) {
    const std::string name(rate.name);
    result.def_property_readonly(
        name.c_str(),
        [name](const RunRecord& r) -> py::object {
          if (!r.row.ok) return py::none();
          for (const study::NamedRate& figure : study::named_rates(r.row)) {
            if (figure.name == name) return py::float_(study::printed_value(figure.value));
          }
          return py::none();
        },
        ("The " + name + " figure as the final results print it, as a number.").c_str());
  }

  py::class_<ResultList>(
      module, "Results",
      "Computed lines in input order (what run_many and sweep give): a sequence of Result,\n"
      "with to_frame() for a table of them.")
      .def("__len__", [](const ResultList& s) { return s.records.size(); })
      .def(
          "__getitem__",
          [](const ResultList& s, py::ssize_t index) {
            const auto length = static_cast<py::ssize_t>(s.records.size());
            if (index < 0) index += length;
            if (index < 0 || index >= length) throw py::index_error("result index out of range");
            return s.records[static_cast<size_t>(index)];
          },
          py::arg("index"))
      .def("__iter__",
           [](const ResultList& s) {
             py::list items;
             for (const auto& record : s.records) items.append(record);
             return py::iter(items);
           })
      .def_property_readonly(
          "columns", [](const ResultList& s) { return column_names(s.varied); },
          "The names of the columns of rows() and to_frame(): taven-study's CSV columns.")
      .def(
          "rows",
          [](const ResultList& s) {
            py::list rows;
            for (const auto& record : s.records) rows.append(record_row(*record));
            return rows;
          },
          "One dict per result, by the columns of taven-study's CSV (see Result.row).")
      .def(
          "to_frame",
          [](const ResultList& s) {
            py::list rows;
            for (const auto& record : s.records) rows.append(record_row(*record));
            return frame_or_rows(s.varied, rows);
          },
          "A pandas DataFrame with the columns of taven-study's CSV, one row per result (the\n"
          "rates as the numbers printed, None/NaN for a failed line); without pandas, the\n"
          "same rows as a list of dicts.")
      .def("__repr__", [](const ResultList& s) {
        size_t failed = 0;
        for (const auto& record : s.records) failed += record->row.ok ? 0 : 1;
        return "<taven.Results of " + std::to_string(s.records.size()) + " lines, " +
               std::to_string(failed) + " failed>";
      });
}

}  // namespace taven::python
