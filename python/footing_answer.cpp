#include "python/footing_answer.h"

#include <cstdio>
#include <cstdlib>

#include "python/arguments.h"
#include "python/interrupt.h"
#include "python/line_state.h"
#include "python/question_arguments.h"
#include "study/footing/footing_question.h"
#include "study/footing/footing_report.h"
#include "study/footing/footing_value.h"
#include "study/output/row_writer.h"

namespace py = pybind11;

namespace taven::python {

void answer_footing(FootingResult& result, unsigned threads) {
  SignalCheck interrupted;
  without_interpreter([&] {
    const LineData& line = result.line->data;
    const std::string& file = result.line->file;
    const auto line_with = [&](const study::FootingDistribution& footing) {
      return study::study_line(file, study::with_footing(line, footing), result.options,
                               std::nullopt);
    };
    std::vector<Single> highest_first;
    for (const auto& tower : study::worst_first(result.measured.towers))
      highest_first.push_back(tower.ohms);
    result.footing = study::footing_distribution(highest_first);
    result.own = study::study_line(file, line, result.options, std::nullopt);
    result.with_measured = line_with(result.footing);
    if (!result.question) return;
    result.treatment = study::fewest_towers_to_treat(
        highest_first, *result.question, threads, line_with, [&](const study::TreatmentStep& step) {
          result.steps.push_back(step);
          interrupted();
        });
  });
}

std::vector<std::vector<study::CsvCell>> footing_cells(const FootingResult& f) {
  using Kind = study::CsvCell::Kind;
  const auto cells = [&](study::StudyRow row, size_t treated, std::optional<bool> meets) {
    row.varied_value = static_cast<double>(treated);
    std::vector<study::CsvCell> out = study::csv_cells(row, study::treatment_columns());
    out.front().kind = Kind::count;
    out.push_back({"meets", Kind::yes_no, meets ? (*meets ? "yes" : "no") : "", 0});
    return out;
  };
  std::vector<std::vector<study::CsvCell>> rows;
  if (!f.question) {
    rows.push_back(cells(f.with_measured, 0, std::nullopt));
    return rows;
  }
  for (const study::TreatmentStep& step : f.steps)
    rows.push_back(cells(step.row, step.treated, step.meets));
  return rows;
}

namespace {

// The rows in the format, through the writer taven-study writes them with.
std::string count_rows_text(const FootingResult& f, study::OutputFormat format) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (out == nullptr) throw std::bad_alloc();
  bool finished = false;
  {
    study::RowWriter writer(out, format, study::treatment_columns());
    if (f.question) {
      for (const study::TreatmentStep& step : f.steps)
        writer.add(study::treatment_count_row(step.row, step.treated, format));
    } else {
      writer.add(study::treatment_count_row(f.with_measured, 0, format));
    }
    finished = writer.finish();
  }
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  if (!finished) throw std::runtime_error("the table's rows could not be kept");
  return text;
}

}  // namespace

std::string footing_report(const FootingResult& f, study::OutputFormat format) {
  if (format != study::OutputFormat::table) return count_rows_text(f, format);
  if (!f.question)
    return study::measured_report(f.line->file, f.line->data, f.measured_file, f.measured,
                                  f.footing, f.own, f.with_measured);
  return study::treatment_report(f.line->file, f.line->data, f.measured_file, f.measured,
                                 *f.question, *f.treatment, f.own) +
         study::COUNTS_HEADING + count_rows_text(f, format);
}

namespace {

constexpr long STATE_VERSION = 1;

[[noreturn]] void refuse(const std::string& why) {
  throw py::value_error("not the state of a pickled taven.FootingAnswer: " + why);
}

py::object beta_of(const study::StudyOptions& options) {
  return options.beta ? py::object(py::float_(double{*options.beta})) : py::object(py::none());
}

// A measured value, taken again as a measured value is taken.
Single measured_ohms(py::handle value) {
  const double number = number_argument("a measured tower", value);
  const auto single = static_cast<Single>(number);
  std::string error;
  const std::optional<Single> taken =
      study::treated_footing(study::footing_text(single), "a measured tower", error);
  if (!taken || *taken != single || static_cast<double>(single) != number) refuse(error);
  return single;
}

}  // namespace

py::tuple footing_state(const FootingResult& f) {
  py::list towers;
  for (const study::MeasuredTower& tower : f.measured.towers)
    towers.append(py::make_tuple(double{tower.ohms}, tower.row, py::bytes(tower.id)));
  py::list skipped;
  for (const size_t row : f.measured.skipped_rows) skipped.append(row);
  py::object improve_to = py::none();
  py::object at_most = py::none();
  std::string rate = "total";
  std::string units = "km";
  if (f.question) {
    improve_to = py::float_(double{f.question->treated_ohms});
    at_most = py::float_(f.question->at_most);
    rate = rate_kind_name(f.question->rate.kind);
    units = rate_units_name(f.question->rate.units);
  }
  return py::make_tuple(STATE_VERSION, line_state(*f.line), py::bytes(f.measured_file), towers,
                        py::bytes(f.measured.column), f.measured.has_ids, skipped, improve_to,
                        at_most, rate, units, std::string(f.options.build->version),
                        beta_of(f.options));
}

FootingHandle footing_from_state(const py::tuple& state) {
  if (state.size() != 13 || !py::isinstance<py::int_>(state[0]) ||
      py::cast<long>(state[0]) != STATE_VERSION)
    refuse("version " + std::to_string(STATE_VERSION) + " wanted");
  auto result = std::make_shared<FootingResult>();
  result->line = std::make_shared<LineObject>(line_from_state(state[1]));
  if (!PyBytes_Check(state[2].ptr()) || !PyBytes_Check(state[4].ptr()) ||
      !PyBool_Check(state[5].ptr()) || !py::isinstance<py::list>(state[3]) ||
      !py::isinstance<py::list>(state[6]))
    refuse("its parts wanted");
  result->measured_file = py::cast<std::string>(state[2]);
  result->measured.column = py::cast<std::string>(state[4]);
  result->measured.has_ids = state[5].ptr() == Py_True;
  for (py::handle item : state[3]) {
    if (!py::isinstance<py::tuple>(item) || py::len(item) != 3 ||
        !PyBytes_Check(py::reinterpret_borrow<py::tuple>(item)[2].ptr()))
      refuse("a tower of a value, a row and an id wanted");
    const auto tower = py::reinterpret_borrow<py::tuple>(item);
    result->measured.towers.push_back(
        {measured_ohms(tower[0]),
         static_cast<size_t>(whole_argument("a tower's row", tower[1], 1, LONG_MAX)),
         py::cast<std::string>(tower[2])});
  }
  if (result->measured.towers.empty()) refuse("no measured tower");
  for (py::handle row : state[6])
    result->measured.skipped_rows.push_back(
        static_cast<size_t>(whole_argument("a skipped row", row, 1, LONG_MAX)));
  if (!state[7].is_none()) {
    study::TreatmentQuestion question;
    question.treated_ohms = measured_ohms(state[7]);
    question.at_most = number_argument("at_most", state[8]);
    if (auto refused = study::treatment_target_refused(question.at_most, "at_most"))
      refuse(*refused);
    question.rate = rate_choice_argument(state[9], state[10], study::footing_target_rates());
    result->question = question;
  }
  result->options = run_options(state[11], state[12]);
  answer_footing(*result, thread_count(py::none()));
  return result;
}

}  // namespace taven::python
