/*
 * Makes the records behind taven.Result, turns them into rows, compares them, and pickles and
 * restores them. computed_record runs a line and keeps its figures or its fault, while
 * question_record takes a row already made and leaves the figures to be computed by line_rates
 * when asked for. record_state writes a tuple that record_from_state reads by position, so the two
 * must change together, along with STATE_VERSION. Restoring runs the line again through
 * computed_record and accepts a computed state only when the rates agree.
 */
#include "python/run_record.h"

#include <cmath>
#include <cstring>

#include "python/arguments.h"
#include "python/frames.h"
#include "python/line_state.h"
#include "python/text_conversion.h"
#include "study/questions/field_values.h"

namespace py = pybind11;

namespace taven::python {

// The first call may run the line and keeps the figures, and later calls return the same ones.
// There is no lock, so two threads must not make the first call together. A RunTimeError passes to
// the caller and leaves rates empty.
const RunFigures& RunRecord::line_rates() {
  if (!rates) rates = study::study_line_rates(line, options);
  return *rates;
}

RunRecord computed_record(const std::string& file, const LineData& line,
                          const study::StudyOptions& options) {
  RunRecord record;
  record.line = line;
  record.options = options;
  // Only a RunTimeError becomes a failed row. Any other exception passes through to the caller.
  try {
    record.rates = study::study_line_rates(line, options);
    record.row = study::computed_row(file, line, *record.rates);
  } catch (const RunTimeError& error) {
    record.row = study::fault_row(file, line, error, options);
  }
  return record;
}

// Leaves rates empty and line_changed false. A caller whose line differs from its file must set
// the flag itself.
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

std::vector<study::CsvCell> record_cells(const RunRecord& record) {
  return study::csv_cells(record.row, record.varied);
}

py::dict record_row(const RunRecord& record) {
  return cells_row(record_cells(record));
}

namespace {

constexpr long STATE_VERSION = 1;

// Joins the raw bytes of the rates in the order named_rates gives them, so two rows are compared
// bit for bit rather than as numbers.
py::bytes rates_bytes(const study::StudyRow& row) {
  std::string bytes;
  for (const study::NamedRate& rate : study::named_rates(row)) {
    char bits[sizeof(Single)];
    std::memcpy(bits, &rate.value, sizeof bits);
    bytes.append(bits, sizeof bits);
  }
  return py::bytes(bytes);
}

[[noreturn]] void refuse(const std::string& why) {
  throw py::value_error("not the state of a pickled taven.Result: " + why);
}

py::object optional_value(const std::optional<double>& value) {
  return value ? py::object(py::float_(*value)) : py::object(py::none());
}

}  // namespace

py::tuple record_state(const RunRecord& record) {
  py::list varied;
  for (const std::string& name : record.varied) varied.append(py::str(name));
  const py::object line =
      record.has_line
          ? py::object(line_state(LineObject{record.line, record.row.file, record.line_changed}))
          : py::object(py::none());
  const py::object beta = record.options.beta ? py::object(py::float_(double{*record.options.beta}))
                                              : py::object(py::none());
  // Positions: 0 version, 1 line, 2 file, 3 build, 4 beta, 5 varied names, 6 their two values, 7
  // ok, 8 error, 9 line name, 10 rates. File, error and line name go as bytes because a Python str
  // would need valid UTF-8.
  return py::make_tuple(STATE_VERSION, line, py::bytes(record.row.file),
                        std::string(record.options.build->version), beta, py::tuple(varied),
                        py::make_tuple(optional_value(record.row.varied_value),
                                       optional_value(record.row.second_varied_value)),
                        record.row.ok, py::bytes(record.row.error), py::bytes(record.row.line_name),
                        rates_bytes(record.row));
}

RecordHandle record_from_state(py::handle state) {
  if (!py::isinstance<py::tuple>(state) || py::len(state) != 11) refuse("a tuple of 11 wanted");
  const auto items = py::reinterpret_borrow<py::tuple>(state);
  if (!PyLong_Check(items[0].ptr()) || py::cast<long>(items[0]) != STATE_VERSION)
    refuse("version " + std::to_string(STATE_VERSION) + " wanted");
  // These are the file, the error, the line name and the rates, which are cast to strings further
  // down.
  for (const size_t i : {2, 8, 9, 10})
    if (!PyBytes_Check(items[i].ptr())) refuse("bytes wanted");
  if (!PyBool_Check(items[7].ptr())) refuse("True or False wanted");
  if (!py::isinstance<py::tuple>(items[5]) || !py::isinstance<py::tuple>(items[6]) ||
      py::len(items[6]) != 2 || py::len(items[5]) > 2)
    refuse("the varied fields and their values wanted");

  auto record = std::make_shared<RunRecord>();
  record->options = run_options(items[3], items[4]);
  const std::string file = py::cast<std::string>(items[2]);
  for (py::handle name : items[5]) {
    const std::string field = text_argument("a varied field", name);
    // "towers_treated" is accepted by name, without having to be a field that find_sweep_field
    // knows.
    if (study::find_sweep_field(field) == nullptr && field != "towers_treated")
      refuse("no field " + field);
    record->varied.push_back(field);
  }
  const auto values = py::reinterpret_borrow<py::tuple>(items[6]);
  std::optional<double> varied[2];
  // None leaves the value empty, which keeps "not varied" apart from a value of 0.
  for (size_t n = 0; n < 2; ++n)
    if (!values[n].is_none()) varied[n] = number_argument("a varied value", values[n]);
  const bool ok = items[7].ptr() == Py_True;
  if (items[1].is_none()) {
    if (ok) refuse("a computed Result without its line");
    record->has_line = false;
  } else {
    const LineObject line = line_from_state(items[1]);
    if (line.file != file) refuse("the file of its line wanted");
    record->line = line.data;
    record->line_changed = line.changed;
  }
  if (record->has_line) {
    // A computed state must match the new run byte for byte, and a failed state must fail again.
    RunRecord computed = computed_record(file, record->line, record->options);
    if (ok && (!computed.row.ok ||
               py::cast<std::string>(items[10]) != std::string(rates_bytes(computed.row))))
      refuse("figures other than those of its line");
    if (!ok && computed.row.ok) refuse("a failure that its line does not give");
    // The whole record is replaced just below, so what was already read from the state is first
    // copied into the new one.
    computed.line_changed = record->line_changed;
    computed.varied = record->varied;
    *record = std::move(computed);
  } else {
    record->row.file = file;
    record->row.line_name = py::cast<std::string>(items[9]);
  }
  if (!ok) {
    // The stored words replace those of the new run, so a failure reads as it did when pickled.
    record->row.error = py::cast<std::string>(items[8]);
    if (record->row.error.empty()) refuse("a failed Result without its error");
  }
  // Set only now, because replacing the record above would have wiped them.
  record->row.varied_value = varied[0];
  record->row.second_varied_value = varied[1];
  return record;
}

// Leaves the kept figures out, since one record may hold them and an equal one not yet. The
// interpreter must be held, as rates_bytes makes Python objects.
bool same_records(const RunRecord& a, const RunRecord& b) {
  const auto same_rows = [](const study::StudyRow& x, const study::StudyRow& y) {
    return x.file == y.file && x.line_name == y.line_name && x.varied_value == y.varied_value &&
           x.second_varied_value == y.second_varied_value && x.ok == y.ok && x.error == y.error &&
           x.unshielded == y.unshielded && x.warnings == y.warnings &&
           std::string(rates_bytes(x)) == std::string(rates_bytes(y));
  };
  return a.has_line == b.has_line && a.line == b.line && a.line_changed == b.line_changed &&
         a.options.build == b.options.build && a.options.beta == b.options.beta &&
         a.varied == b.varied && same_rows(a.row, b.row);
}

}  // namespace taven::python
