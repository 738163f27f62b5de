/*
 * Turns a finished target answer into CSV or JSON without computing any figure again. Both forms
 * take the names of the six rates from a shared column list by position and pair them by order
 * with a row's values, so the two orders have to agree. CSV merges samples and crossing ends into
 * one list sorted by the field's value, while JSON keeps them apart and adds the stretches that
 * meet the target. Midpoints that bisect moved past are not in the answer, so neither form shows
 * them.
 */
#include "study/questions/target_report.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/number_format.h"
#include "study/lines/line_warnings.h"
#include "study/output/json_text.h"
#include "study/output/rate_text.h"

namespace taven::study {

namespace {

// Points into the answer it was built from, which has to outlive it.
struct ReportedPoint {
  const TargetPoint* point;
  std::string role;  // sample, meets, fails
  int crossing;      // 0 for a sample
};

std::vector<ReportedPoint> reported_points(const TargetAnswer& answer) {
  std::vector<ReportedPoint> points;
  for (const TargetPoint& p : answer.samples) points.push_back({&p, "sample", 0});
  int number = 0;
  for (const TargetCrossing& c : answer.crossings) {
    ++number;
    points.push_back({&c.meets, "meets", number});
    points.push_back({&c.fails, "fails", number});
  }
  // Stable, so that at equal values a sample stays ahead of the crossing ends added after it. This
  // happens when bisect never moved one end of a bracket: its value appears once as a sample and
  // again as meets or fails.
  std::stable_sort(points.begin(), points.end(),
                   [](const ReportedPoint& a, const ReportedPoint& b) {
                     return a.point->value < b.point->value;
                   });
  return points;
}

// Quotes a cell only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: say "no" becomes "say ""no""".
std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::vector<Single> rates_of(const StudyRow& row) {
  return {row.backflash_km, row.backflash_mi, row.shielding_km,
          row.shielding_mi, row.total_km,     row.total_mi};
}

// The rate columns' names: those of run's rows.
std::vector<std::string> rate_columns() {
  // Entries 3 to 8 are the rates, in the order of rates_of. A change to csv_columns has to be
  // followed here and in format_target_csv, which uses entries 10 and 11.
  const std::vector<std::string>& columns = csv_columns();
  return {columns.begin() + 3, columns.begin() + 9};
}

std::string json_point(const TargetPoint& p) {
  bool ignored = false;
  std::string out =
      "{\"value\": " + shortest_decimal(p.value) + ", \"ok\": " + (p.row.ok ? "true" : "false");
  // A failed point carries an error in place of the rates and meets, so a reader of the JSON has
  // to check ok first.
  if (p.row.ok) {
    const std::vector<std::string> names = rate_columns();
    const std::vector<Single> rates = rates_of(p.row);
    for (size_t i = 0; i < rates.size(); ++i)
      out += ", \"" + names[i] + "\": " + machine_rate(rates[i]);
    out += std::string(", \"meets\": ") + (p.meets ? "true" : "false");
  } else {
    out += ", \"error\": " + json_name(p.row.error, ignored);
  }
  return out + ", \"warning\": " + json_name(warning_text(p.row.warnings), ignored) + "}";
}

}  // namespace

std::vector<std::pair<double, double>> met_stretches(const TargetQuestion& question,
                                                     const TargetAnswer& answer) {
  std::vector<std::pair<double, double>> stretches;
  // Without a crossing the list is empty, whether every sample meets the target or none does. A
  // crossing implies at least two samples, so front is valid below.
  if (!answer.failures.empty() || answer.crossings.empty()) return stretches;
  // Where the stretch being walked began, while in one.
  bool in_stretch = answer.samples.front().meets;
  // With low 0.5, high 2, a first sample that meets, and crossings meeting at 0.7 (below) and 1.6
  // (above), the first closes 0.5 to 0.7, the second opens at 1.6, and the interval's end closes
  // 1.6 to 2.
  double from = question.low;
  for (const auto& c : answer.crossings) {
    if (c.met_below) {
      stretches.emplace_back(in_stretch ? from : question.low, c.meets.value);
      in_stretch = false;
    } else {
      from = c.meets.value;
      in_stretch = true;
    }
  }
  if (in_stretch) stretches.emplace_back(from, question.high);
  return stretches;
}

std::string format_target_csv(const TargetQuestion& question, const TargetAnswer& answer) {
  const std::vector<std::string>& columns = csv_columns();
  std::string out = std::string(sweep_field_info(question.field).name) + ",role,crossing,status";
  for (const std::string& name : rate_columns()) out += "," + name;
  out += ",meets," + columns[10] + "," + columns[11] + "\n";
  for (const ReportedPoint& r : reported_points(answer)) {
    const TargetPoint& p = *r.point;
    out += shortest_decimal(p.value) + "," + r.role + "," +
           (r.crossing > 0 ? std::to_string(r.crossing) : "") + "," + (p.row.ok ? "ok" : "failed");
    // A failed row keeps its commas around empty cells, so the error and warning stay under their
    // headings.
    for (Single rate : rates_of(p.row)) out += "," + (p.row.ok ? machine_rate(rate) : "");
    out += "," + std::string(p.row.ok ? (p.meets ? "yes" : "no") : "") + "," +
           csv_cell(p.row.error) + "," + csv_cell(warning_text(p.row.warnings)) + "\n";
  }
  return out;
}

std::string format_target_json(const TargetQuestion& question, const TargetAnswer& answer,
                               const std::string& file, const LineData& line) {
  std::string out = "{" + json_file_and_line_name(file, line.line_name);
  // Indexed by the number of the rate kind, so the order here has to follow the enum's.
  const char* kinds[] = {"total", "backflash", "shielding"};
  out += ",\n \"field\": \"" + std::string(sweep_field_info(question.field).name) +
         "\", \"low\": " + shortest_decimal(question.low) +
         ", \"high\": " + shortest_decimal(question.high) + ", \"rate\": \"" +
         kinds[static_cast<int>(question.rate.kind)] + "\", \"units\": \"" +
         (question.rate.units == RateUnits::km ? "km" : "mi") +
         "\", \"at_most\": " + shortest_decimal(question.at_most) +
         ", \"samples_asked\": " + std::to_string(question.samples) +
         ", \"tolerance\": " + shortest_decimal(question.tolerance) + ",\n \"samples\": [";
  for (size_t i = 0; i < answer.samples.size(); ++i)
    out += std::string(i == 0 ? "\n  " : ",\n  ") + json_point(answer.samples[i]);
  out += "],\n \"crossings\": [";
  for (size_t i = 0; i < answer.crossings.size(); ++i) {
    const TargetCrossing& c = answer.crossings[i];
    out += std::string(i == 0 ? "\n  " : ",\n  ") +
           "{\"met_below\": " + (c.met_below ? "true" : "false") +
           ", \"meets\": " + json_point(c.meets) + ", \"fails\": " + json_point(c.fails);
    // The key is present only when the bisection ended early.
    if (!c.stopped.empty()) {
      bool ignored = false;
      out += ", \"stopped\": " + json_name(c.stopped, ignored);
    }
    out += "}";
  }
  out += "],\n \"met\": [";
  const auto stretches = met_stretches(question, answer);
  for (size_t i = 0; i < stretches.size(); ++i)
    out += std::string(i == 0 ? "" : ", ") + "[" + shortest_decimal(stretches[i].first) + ", " +
           shortest_decimal(stretches[i].second) + "]";
  return out + "],\n \"found\": " + (target_found(answer) ? "true" : "false") + "}\n";
}

}  // namespace taven::study
