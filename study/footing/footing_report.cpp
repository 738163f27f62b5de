/*
 * Builds the footing reports as strings and leaves the writing to the caller. measured_report and
 * treatment_report put together the same parts: a heading, a table of footing values and a table
 * of rates, with treatment_summary in between for a treatment. The rows of both tables are
 * labelled alike, so a footing can be matched to its rates. File names, column names, tower labels
 * and error texts go through terminal_safe_text before they are shown.
 */
#include "study/footing/footing_report.h"

#include <algorithm>

#include "core/number_format.h"
#include "study/footing/footing_value.h"
#include "study/output/rate_text.h"
#include "study/output/study_row.h"
#include "study/output/terminal_text.h"
#include "study/questions/rate_choice.h"
#include "study/questions/target.h"
#include "text/column_layout.h"

namespace taven::study {

namespace {}  // namespace

std::string treated_label(size_t treated) {
  return std::to_string(treated) + " treated";
}

std::string towers_text(size_t towers) {
  return std::to_string(towers) + (towers == 1 ? " tower" : " towers");
}

std::string measured_summary(const std::string& file, const MeasuredFootings& measured) {
  const size_t towers = measured.towers.size();
  std::string out = "Measured footing: " + terminal_safe_text(file) + ", " +
                    terminal_safe_text(measured.column) + ", " + towers_text(towers);
  const size_t skipped = measured.skipped_rows.size();
  if (skipped > 0)
    out += " (" + std::to_string(skipped) + (skipped == 1 ? " row" : " rows") + " skipped)";
  return out + "\n";
}

// One row per labelled footing, in the order given. Slot 0 of a footing is unused, so the loops
// run from 1 and column k is headed 10 k percent, from 10% for the highest value to 100% for the
// lowest.
std::string footing_table(const std::vector<LabelledFooting>& rows) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> head = {""};
  for (int k = 1; k <= FOOTING_VALUES; ++k) head.push_back(std::to_string(10 * k) + "%");
  cells.push_back(head);
  for (const auto& row : rows) {
    std::vector<std::string> c = {row.label};
    for (int k = 1; k <= FOOTING_VALUES; ++k) c.push_back(shortest_decimal(row.footing[k]));
    cells.push_back(c);
  }
  // The first column holds labels and is laid out as text, the others as numbers; the flags must
  // match the head in count.
  std::vector<bool> numeric(head.size(), true);
  numeric[0] = false;
  return "Footing resistance (ohm) that 10% to 100% of the towers reach or exceed:\n" +
         lay_out_columns(cells, {"  ", numeric});
}

std::string rates_table(const std::vector<LabelledRates>& rows) {
  // The meets column appears as soon as one row has a verdict; without any, the table keeps its
  // seven columns.
  const bool with_meets = std::any_of(rows.begin(), rows.end(),
                                      [](const LabelledRates& r) { return r.meets.has_value(); });
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> head = {"",       "backflash", "/100mi", "shielding",
                                   "/100mi", "total",     "/100mi"};
  if (with_meets) head.emplace_back("meets");
  cells.push_back(head);
  bool unshielded = false;
  for (const auto& r : rows) {
    std::vector<std::string> c = {r.label};
    if (!r.row.ok) {
      // A failed row is just its label and the message, and it skips the rest of the loop, so none
      // of its figures is printed or looked at.
      c.push_back("could not be computed: " + terminal_safe_text(r.row.error));
      cells.push_back(c);
      continue;
    }
    unshielded = unshielded || r.row.unshielded;
    for (Single rate : {r.row.backflash_km, r.row.backflash_mi, r.row.shielding_km,
                        r.row.shielding_mi, r.row.total_km, r.row.total_mi})
      c.push_back(printed_rate(rate));
    // In a table with verdicts, a computed row that has none reads "no".
    if (with_meets) c.emplace_back(r.meets.value_or(false) ? "yes" : "no");
    cells.push_back(c);
  }
  std::vector<bool> numeric(head.size(), true);
  numeric[0] = false;
  if (with_meets) numeric.back() = false;
  std::string out = lay_out_columns(cells, {"  ", numeric});
  if (unshielded) out += "No shield wires: the shielding figure is the tripout rate.\n";
  return out + RATES_NOTE;
}

// The outcome is one of four: nothing needs treating, a fewest count meets the target, no tower is
// above the treated footing, or treating all of them is not enough. worst_first must be in the
// order of treatment and hold at least as many towers as the fewest count, since its first entries
// are named as the treated ones.
std::string treatment_summary(const TreatmentQuestion& question, const TreatmentAnswer& answer,
                              const std::vector<MeasuredTower>& worst_first) {
  const std::string ohms = shortest_decimal(question.treated_ohms) + " ohm";
  const bool unshielded = answer.before.row.unshielded;
  const std::string rate = rate_name(question.rate.kind, unshielded);
  const std::string units = rate_unit_text(question.rate.units);
  std::string out =
      "Target: " + rate + " at most " + shortest_decimal(question.at_most) + " " + units + "\n";
  out += "Each tower treated is brought down to " + ohms + ", the worst first; " +
         std::to_string(answer.above) + " of the " + towers_text(worst_first.size()) +
         (answer.above == 1 ? " is" : " are") + " above it.\n\n";
  if (answer.fewest && answer.fewest->treated == 0) {
    out += "The measured footing meets the target: no tower needs treating.\n";
  } else if (answer.fewest) {
    const size_t count = answer.fewest->treated;
    out += "Treating the " +
           (count == 1 ? std::string("worst tower") : std::to_string(count) + " worst towers") +
           " meets the target; no fewer does.\n";
    out += "Towers treated, worst first (measured ohm):\n";
    std::string line = " ";
    for (size_t i = 0; i < count; ++i) {
      const std::string item = " " + terminal_safe_text(tower_label(worst_first[i])) + " (" +
                               shortest_decimal(worst_first[i].ohms) + ")" +
                               (i + 1 < count ? "," : "");
      // Lines are wrapped at 79 characters, with the comma counted as part of the item: 70
      // characters and an item of 10 make 80, so the item starts a new line. A line of size 1
      // holds just the indent, so an item too long for any line is written whole instead of
      // leaving an empty line before it.
      if (line.size() > 1 && line.size() + item.size() > 79) {
        out += line + "\n";
        line = " ";
      }
      line += item;
    }
    out += line + "\n";
  } else if (answer.above == 0) {
    out += "No tower is above " + ohms + " and the measured footing does not meet the target.\n";
  } else {
    out += "Treating all " + std::to_string(answer.above) + " towers above " + ohms +
           " does not meet the target.\n";
    // The best count is missing when no count could be computed, so it is tested before its row is
    // read.
    if (answer.best) {
      out += "The best " + rate + " reached is " +
             printed_rate(chosen_rate(answer.best->row, question.rate)) + " " + units + ", with " +
             std::to_string(answer.best->treated) + " treated.\n";
    } else {
      out += "No count of towers treated could be computed.\n";
    }
  }
  if (!answer.failures.empty())
    out += "The calculation failed for " + std::to_string(answer.failures.size()) +
           (answer.failures.size() == 1 ? " count" : " counts") +
           " of towers treated (see the messages): such a count is no answer.\n";
  return out;
}

const std::vector<std::string>& treatment_columns() {
  static const std::vector<std::string> columns = {"towers_treated"};
  return columns;
}

// The row is taken by value, so the count is set in a copy. It travels as the varied value, under
// the column name of treatment_columns().
FormattedRow treatment_count_row(StudyRow row, size_t treated, OutputFormat format) {
  row.varied_value = static_cast<double>(treated);
  return format_row(row, format, treatment_columns());
}

const char* const COUNTS_HEADING = "\nThe rates after each count of towers treated:\n";

namespace {

std::string report_heading(const std::string& line_file, const LineData& line,
                           const std::string& measured_file, const MeasuredFootings& measured) {
  return one_file_heading(line_file, line.line_name) + measured_summary(measured_file, measured) +
         "\n";
}

}  // namespace

// Neither row has a verdict, as there is no target here, so the rates table comes out without its
// meets column.
std::string measured_report(const std::string& line_file, const LineData& line,
                            const std::string& measured_file, const MeasuredFootings& measured,
                            const FootingDistribution& footing, const StudyRow& own,
                            const StudyRow& with_measured) {
  return report_heading(line_file, line, measured_file, measured) +
         footing_table({{"in the file", footing_of(line)}, {"measured", footing}}) + "\n" +
         rates_table(
             {{"in the file", own, std::nullopt}, {"measured", with_measured, std::nullopt}});
}

// Shows up to three stages in both tables: the footing in the file, the measured one, and the one
// after treatment.
std::string treatment_report(const std::string& line_file, const LineData& line,
                             const std::string& measured_file, const MeasuredFootings& measured,
                             const TreatmentQuestion& question, const TreatmentAnswer& answer,
                             const StudyRow& own) {
  const std::vector<MeasuredTower> worst = worst_first(measured.towers);
  std::vector<LabelledFooting> footings = {{"in the file", footing_of(line)},
                                           {"measured", answer.before.footing}};
  std::vector<LabelledRates> rates = {
      {"in the file", own, own.ok && printed_figure(own, question.rate) <= question.at_most},
      {"measured", answer.before.row, answer.before.meets}};
  // The treated row shows the fewest count that meets the target or, when none does, the best one
  // reached.
  const std::optional<TreatmentStep>& last = answer.fewest ? answer.fewest : answer.best;
  // A count of 0 is the measured footing itself, which already has its row.
  if (last && last->treated > 0) {
    footings.push_back({treated_label(last->treated), last->footing});
    rates.push_back({treated_label(last->treated), last->row, last->meets});
  }
  return report_heading(line_file, line, measured_file, measured) +
         treatment_summary(question, answer, worst) + "\n" + footing_table(footings) + "\n" +
         rates_table(rates);
}

}  // namespace taven::study
