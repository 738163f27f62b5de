/*
 * Searches an interval of one field for the places where a line's printed rate passes a limit, and
 * words the result as text. The interval is parsed and checked first, then the sample count,
 * tolerance and limit; answer_target repeats none of these checks and relies on them. It computes
 * rows at spaced values through the caller's line_at and hands neighbours that disagree about the
 * limit to bisect. Both steps gather failed rows in one list, and the report names the stretches
 * that meet the limit only when that list is empty.
 */
#include "study/questions/target.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/number_format.h"
#include "study/output/rate_text.h"
#include "study/output/study_message.h"
#include "study/questions/field_values.h"
#include "text/column_layout.h"

namespace taven::study {

namespace {

// The whole text must be one finite number: from_chars skips no blanks and takes no plus sign, and
// anything left over, as in 2x, fails the pointer check. It does read inf and nan, hence isfinite.
std::optional<double> parse_number(std::string_view text) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Decimals enough to place a value within a tenth of the tolerance.
int value_decimals(double tolerance) {
  // A tolerance of 0.0015 has -log10 of about 2.82, so ceil gives 3 and the result is 4 decimals,
  // steps of 0.0001. A tolerance of 50 gives 0 decimals. It must be above 0 for the logarithm.
  const double d = std::ceil(-std::log10(tolerance)) + 1;
  return static_cast<int>(std::clamp(d, 0.0, 15.0));
}

// The value rounded to that many decimals, so that it prints short and reads
// back as itself.
double rounded(double value, int decimals) {
  // Written as a negation so that NaN comes back unchanged too. Below 1e15, with at most 15
  // decimals, the text fits the buffer.
  if (!(std::fabs(value) < 1e15)) return value;  // no decimals to spare
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return std::strtod(buf, nullptr);
}

TargetPoint point_at(double value, const TargetQuestion& question, const LineAtValue& line_at,
                     std::vector<StudyRow>& failures) {
  TargetPoint point;
  point.value = value;
  point.row = line_at(value);
  if (point.row.ok) {
    point.meets = printed_figure(point.row, question.rate) <= question.at_most;
  } else {
    // meets stays false for a failed row and says nothing about the target, so callers look at
    // row.ok first.
    failures.push_back(point.row);
  }
  return point;
}

// Narrows the bracket [lower, upper] (one meets, the other not) to the
// tolerance.
TargetCrossing bisect(TargetPoint lower, TargetPoint upper, const TargetQuestion& question,
                      const LineAtValue& line_at, std::vector<StudyRow>& failures) {
  // The caller passes two computed points, lower.value below upper.value, that differ in meets.
  // Each turn replaces the end that agrees with the midpoint, so the ends go on disagreeing and
  // the crossing stays between them.
  const int decimals = value_decimals(question.tolerance);
  TargetCrossing crossing;
  while (upper.value - lower.value > question.tolerance) {
    const double mid = rounded((lower.value + upper.value) / 2, decimals);
    // When no value of that many decimals lies between the ends, the rounded midpoint falls on one
    // of them and the bracket cannot shrink; without this check the loop might not end. From 0.5
    // and 0.5238 with 4 decimals the first midpoint is 0.5119.
    if (!(mid > lower.value && mid < upper.value)) break;
    TargetPoint point = point_at(mid, question, line_at, failures);
    if (!point.row.ok) {
      // A failed midpoint belongs to neither side, so the search ends with the bracket still wider
      // than the tolerance.
      crossing.stopped = point.row.error;
      break;
    }
    (point.meets == lower.meets ? lower : upper) = std::move(point);
  }
  crossing.met_below = lower.meets;
  TargetPoint& meeting = lower.meets ? lower : upper;
  TargetPoint& failing = lower.meets ? upper : lower;
  crossing.meets = std::move(meeting);
  crossing.fails = std::move(failing);
  return crossing;
}

std::vector<std::string> figure_cells(const StudyRow& row) {
  return {printed_rate(row.backflash_km), printed_rate(row.backflash_mi),
          printed_rate(row.shielding_km), printed_rate(row.shielding_mi),
          printed_rate(row.total_km),     printed_rate(row.total_mi)};
}

// The points as a table: value, the six printed rates, whether it meets.
std::string figure_table(const std::string& field, const std::vector<const TargetPoint*>& points) {
  std::vector<std::vector<std::string>> cells;
  cells.push_back(
      {field, "backflash", "/100mi", "shielding", "/100mi", "total", "/100mi", "meets"});
  for (const TargetPoint* p : points) {
    std::vector<std::string> c = {shortest_decimal(p->value)};
    for (auto& figure : figure_cells(p->row)) c.push_back(figure);
    c.push_back(p->meets ? "yes" : "no");
    cells.push_back(c);
  }
  return lay_out_columns(cells, {"  ", {false, true, true, true, true, true, true, false}});
}

}  // namespace

// The question is written only after every check has passed, so a refused text leaves it as it
// was.
bool parse_target_interval(std::string_view text, TargetQuestion& question, std::string& error) {
  const char* usage = "--vary wants FIELD=LOW:HIGH, for example footing_scale=0.5:2";
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    error = usage;
    return false;
  }
  const SweepFieldInfo* info = find_sweep_field(text.substr(0, eq));
  if (info == nullptr) {
    error = unknown_field_message(text.substr(0, eq));
    return false;
  }
  const std::string_view rest = text.substr(eq + 1);
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos || rest.find(':', colon + 1) != std::string_view::npos) {
    error = usage;
    return false;
  }
  const std::optional<double> low = parse_number(rest.substr(0, colon));
  const std::optional<double> high = parse_number(rest.substr(colon + 1));
  if (!low || !high) {
    error = quoted_excerpt(rest) + " is not LOW:HIGH in numbers";
    return false;
  }
  if (auto refused = interval_refused(info->field, *low, *high)) {
    error = *refused;
    return false;
  }
  question.field = info->field;
  question.low = *low;
  question.high = *high;
  return true;
}

std::optional<std::string> interval_refused(SweepField field, double low, double high) {
  // The negation refuses a NaN end as well as equal ends.
  if (!(low < high))
    return std::string("the interval of --vary must run from a lower to a higher value");
  for (double end : {low, high}) {
    if (auto refused = value_refused(field, end)) return refused;
  }
  return std::nullopt;
}

double default_tolerance(const TargetQuestion& question) {
  return (question.high - question.low) / 1000;
}

std::optional<std::string> question_refused(const TargetQuestion& question) {
  if (question.samples < 2 || question.samples > 100000)
    return std::string("--samples must be from 2 to 100000");
  // A NaN tolerance is refused too. One above 0 and below the width can exist only when low is
  // below high, so this also covers the order of the ends.
  if (!(question.tolerance > 0) || !(question.tolerance < question.high - question.low))
    return std::string("--tolerance must be above 0 and below the width of the interval");
  if (!std::isfinite(question.at_most)) return std::string("--at-most must be a number");
  return std::nullopt;
}

TargetAnswer answer_target(const TargetQuestion& question, const LineAtValue& line_at) {
  TargetAnswer answer;
  const int decimals = value_decimals(question.tolerance);
  const int n = question.samples;
  for (int i = 0; i < n; ++i) {
    double value = question.high;
    if (i == 0) {
      value = question.low;
    } else if (i < n - 1) {
      // The two ends are taken as given and the values between are rounded. From 0.5 to 2 with 64
      // samples and 4 decimals, i = 1 gives 0.5 + 1.5 / 63, rounded to 0.5238.
      const double share = static_cast<double>(i) / (n - 1);
      value = rounded(question.low + share * (question.high - question.low), decimals);
    }
    // Samples closer together than the decimals can tell apart round to the same value. Dropping
    // repeats keeps the values strictly rising, as bisect needs, and can leave fewer samples than
    // asked for.
    if (!answer.samples.empty() && value <= answer.samples.back().value) continue;
    answer.samples.push_back(point_at(value, question, line_at, answer.failures));
  }
  for (size_t i = 0; i + 1 < answer.samples.size(); ++i) {
    const TargetPoint& a = answer.samples[i];
    const TargetPoint& b = answer.samples[i + 1];
    // A failed sample takes both of its pairs out of the search, so a change of side across it is
    // not narrowed down. Two crossings between the same neighbours cancel out and go unseen.
    // bisect works on copies, so the samples stay as they are.
    if (a.row.ok && b.row.ok && a.meets != b.meets)
      answer.crossings.push_back(bisect(a, b, question, line_at, answer.failures));
  }
  return answer;
}

// False also when every sample meets the target, as nothing is crossed then.
bool target_found(const TargetAnswer& answer) {
  return !answer.crossings.empty();
}

std::string format_target_answer(const TargetQuestion& question, const TargetAnswer& answer,
                                 const std::string& unit) {
  const SweepFieldInfo& info = sweep_field_info(question.field);
  const std::string field(info.name);
  const bool unshielded = !answer.samples.empty() && answer.samples.front().row.unshielded;
  std::string out = "Target: " + rate_name(question.rate.kind, unshielded) + " at most " +
                    shortest_decimal(question.at_most) + " " + rate_unit_text(question.rate.units) +
                    "\n";
  out += field + " from " + shortest_decimal(question.low) + " to " +
         shortest_decimal(question.high) + (unit.empty() ? "" : " " + unit) + ", " +
         std::to_string(question.samples) + " samples, tolerance " +
         shortest_decimal(question.tolerance) + "\n";

  std::vector<const TargetPoint*> computed;
  for (const auto& p : answer.samples)
    if (p.row.ok) computed.push_back(&p);

  if (computed.empty()) {
    out += "\nNo value of " + field + " could be computed.\n";
    return out;
  }
  if (answer.crossings.empty()) {
    const auto meets = [](const TargetPoint* p) { return p->meets; };
    const bool all_meet = std::all_of(computed.begin(), computed.end(), meets);
    const bool none_meet = std::none_of(computed.begin(), computed.end(), meets);
    if (all_meet || none_meet) {
      out += "\n" + std::string(all_meet ? "Every value" : "No value") + " of " + field + " from " +
             shortest_decimal(question.low) + " to " + shortest_decimal(question.high) +
             " meets the target (" + std::to_string(computed.size()) + " values computed).\n";
    } else {
      out += "\nThe values of " + field +
             " that meet the target and those that do not lie only on either side of failed "
             "calculations: there is no crossing to narrow down.\n";
    }
    // Compares the same printed figure that point_at held against the limit. On a tie the lowest
    // value of the field is shown, and it fills both rows when all figures are equal.
    auto by_rate = [&](const TargetPoint* a, const TargetPoint* b) {
      return printed_figure(a->row, question.rate) < printed_figure(b->row, question.rate);
    };
    const TargetPoint* best = *std::min_element(computed.begin(), computed.end(), by_rate);
    const TargetPoint* worst = *std::max_element(computed.begin(), computed.end(), by_rate);
    out += "Best and worst figures seen:\n";
    out += figure_table(field, {best, worst});
    return out + RATES_NOTE;
  }
  int number = 0;
  for (const auto& c : answer.crossings) {
    ++number;
    const TargetPoint& lower = c.met_below ? c.meets : c.fails;
    const TargetPoint& upper = c.met_below ? c.fails : c.meets;
    out += "\nCrossing " + std::to_string(number) + ", met " + (c.met_below ? "below" : "above") +
           ": " + field + " " + shortest_decimal(c.meets.value) + " meets, " +
           shortest_decimal(c.fails.value) + " does not.\n";
    out += figure_table(field, {&lower, &upper});
    if (!c.stopped.empty()) out += "  The search stopped early: " + c.stopped + "\n";
  }
  if (answer.failures.empty()) {
    // The stretches of the interval where the target is met.
    std::vector<std::string> stretches;
    // Without failures every change of side between samples has its crossing, so crossings that
    // open a stretch and those that close one take turns. If the first sample misses the target
    // and crossings meet it at 0.8 (above) and 1.4 (below), from becomes 0.8 and the stretch reads
    // 0.8 to 1.4.
    std::optional<double> from;
    if (answer.samples.front().meets) from = question.low;
    for (const auto& c : answer.crossings) {
      if (c.met_below) {
        stretches.push_back(shortest_decimal(from.value_or(question.low)) + " to " +
                            shortest_decimal(c.meets.value));
        from.reset();
      } else {
        from = c.meets.value;
      }
    }
    if (from)
      stretches.push_back(shortest_decimal(*from) + " to " + shortest_decimal(question.high));
    out += "\nMet for " + field + " from ";
    for (size_t i = 0; i < stretches.size(); ++i)
      out += (i == 0 ? "" : " and from ") + stretches[i];
    out += (unit.empty() ? "" : " " + unit) + ", as far as sampled.\n";
  }
  return out + RATES_NOTE;
}

}  // namespace taven::study
