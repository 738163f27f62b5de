/*
 * Computes the footing answer, renders it as rows or text, and packs it for pickling.
 * answer_footing fills the computed fields of a FootingResult whose line, options, measured towers
 * and optional question are already set; footing_cells and footing_report only read them. The
 * presence of question decides the shape: one row per treatment step with it, a single row for the
 * measured footing without it. A pickle carries the inputs alone, so footing_from_state restores
 * them and runs answer_footing again.
 */
#include "python/footing_answer.h"

#include <cstdio>
#include <cstdlib>

#include "python/arguments.h"
#include "python/interrupt.h"
#include "python/line_state.h"
#include "python/measured_state.h"
#include "python/question_arguments.h"
#include "study/footing/footing_question.h"
#include "study/footing/footing_report.h"
#include "study/footing/footing_value.h"
#include "study/output/row_writer.h"

namespace py = pybind11;

namespace taven::python {

// steps must be empty on entry, since the callback appends to it. The lambda runs with the
// interpreter released, so nothing in it may touch a Python object.
void answer_footing(FootingResult& result, unsigned threads) {
  SignalCheck interrupted;
  without_interpreter([&] {
    const LineData& line = result.line->data;
    const std::string& file = result.line->file;
    const auto line_with = [&](const study::FootingDistribution& footing) {
      return study::study_line(file, study::with_footing(line, footing), result.options,
                               std::nullopt);
    };
    // worst_first also orders treated_towers in the binding, so a count of n here and the first n
    // towers listed there are the same towers.
    std::vector<Single> highest_first;
    for (const auto& tower : study::worst_first(result.measured.towers))
      highest_first.push_back(tower.ohms);
    result.footing = study::footing_distribution(highest_first);
    result.own = study::study_line(file, line, result.options, std::nullopt);
    result.with_measured = line_with(result.footing);
    if (!result.question) return;
    result.treatment = study::fewest_towers_to_treat(
        highest_first, *result.question, threads, line_with, [&](const study::TreatmentStep& step) {
          // The step is kept before the interrupt check, and treatment is assigned only when the
          // search returns: a stopped search leaves steps without a treatment.
          result.steps.push_back(step);
          interrupted();
        });
  });
}

std::vector<std::vector<study::CsvCell>> footing_cells(const FootingResult& f) {
  using Kind = study::CsvCell::Kind;
  // row is taken by value because its varied_value is overwritten with the count. For 3 treated
  // towers that miss the target, varied_value becomes 3.0 and meets "no".
  const auto cells = [&](study::StudyRow row, size_t treated, std::optional<bool> meets) {
    row.varied_value = static_cast<double>(treated);
    std::vector<study::CsvCell> out = study::csv_cells(row, study::treatment_columns());
    // Marked as a count so that cell_value gives Python an int, not a float.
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
  // open_memstream settles buffer and size only on a flush or close, so the text is copied after
  // fclose. The buffer comes from malloc and is ours to free.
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
  // Thrown only now, once the stream is closed and the buffer freed.
  if (!finished) throw std::runtime_error("the table's rows could not be kept");
  return text;
}

}  // namespace

// csv and json give the bare rows. The table format puts a written report first, and adds the rows
// under a heading only when there is a question.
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

}  // namespace

// The order of these ten items is the index order footing_from_state reads. The file name goes as
// bytes because a str would have to be valid UTF-8. Without a question, rate and units are
// placeholders that are not read back.
py::tuple footing_state(const FootingResult& f) {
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
  return py::make_tuple(STATE_VERSION, line_state(*f.line), py::bytes(f.measured_file),
                        measured_state(f.measured), improve_to, at_most, rate, units,
                        std::string(f.options.build->version), beta_of(f.options));
}

FootingHandle footing_from_state(const py::tuple& state) {
  if (state.size() != 10 || !py::isinstance<py::int_>(state[0]) ||
      py::cast<long>(state[0]) != STATE_VERSION)
    refuse("version " + std::to_string(STATE_VERSION) + " wanted");
  auto result = std::make_shared<FootingResult>();
  result->line = std::make_shared<LineObject>(line_from_state(state[1]));
  if (!PyBytes_Check(state[2].ptr())) refuse("the measured file's name wanted");
  result->measured_file = py::cast<std::string>(state[2]);
  result->measured = measured_from_state(state[3]);
  // improve_to alone tells whether there was a question; items 5 to 7 are read only then.
  if (!state[4].is_none()) {
    study::TreatmentQuestion question;
    question.treated_ohms = measured_ohms(state[4]);
    question.at_most = number_argument("at_most", state[5]);
    if (auto refused = study::treatment_target_refused(question.at_most, "at_most"))
      refuse(*refused);
    question.rate = rate_choice_argument(state[6], state[7], study::footing_target_rates());
    result->question = question;
  }
  result->options = run_options(state[8], state[9]);
  // The thread count is not part of the state, so the default is used.
  answer_footing(*result, thread_count(py::none()));
  return result;
}

}  // namespace taven::python
