/*
 * Moves the inputs of a line one at a time down and up by one share, has the caller's figures
 * function compute each moved copy, and ranks the fields by how far the printed total shifts.
 * sensitivity_table does the computing and fills a SensitivityTable; the three formatters only
 * read it, and take the same line again for its units. A failure travels as a row whose ok is
 * false instead of stopping the run, so a table can be partly filled, which sensitivity_complete
 * reports. parse_share and share_text convert between the percent a user types and the fraction
 * used everywhere else.
 */
#include "study/questions/sensitivity.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/number_format.h"
#include "linedata/table_bounds.h"
#include "study/lines/line_study.h"
#include "study/lines/line_warnings.h"
#include "study/output/json_text.h"
#include "study/output/rate_text.h"
#include "study/output/study_message.h"
#include "study/questions/target.h"

namespace taven::study {

namespace {

// The values the field holds on the line: one per phase or shield wire in
// use, the factor for footing_scale.
std::vector<Single> field_values(const LineData& line, SweepField field) {
  // The counts come from the line data, so they are capped at the table sizes before they index
  // the tables, whose rows start at 1.
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  std::vector<Single> values;
  switch (field) {
    case SweepField::insulation_length:
      for (int i = 1; i <= phases; ++i) values.push_back(line.insulation_length[i]);
      break;
    case SweepField::tower_height:
      values.push_back(line.tower_height);
      break;
    case SweepField::sw_height:
      for (int i = 1; i <= wires; ++i) values.push_back(line.shield_wire_height[i]);
      break;
    case SweepField::thunder_days:
      values.push_back(line.thunder_days);
      break;
    case SweepField::span_length:
      values.push_back(line.span_length);
      break;
    case SweepField::sw_distance:
      // Wires on opposite sides have x of opposite sign. Dropping the sign lets a pair at -4 and 4
      // count as one common distance in moved_value_text.
      for (int i = 1; i <= wires; ++i) values.push_back(std::fabs(line.shield_wire_x[i]));
      break;
    // Both footing fields give an empty list: moved_value_text answers footing_scale before it
    // asks, and footing_value is not moved.
    case SweepField::footing_scale:
    case SweepField::footing_value:
      break;
  }
  return values;
}

// The moved value as the line holds it, or the factor when its values differ.
std::string moved_value_text(const LineData& moved, SweepField field, double factor) {
  // This field is itself a factor, so it is shown bare, as 0.9, without the "x".
  if (field == SweepField::footing_scale) return shortest_decimal(factor);
  const std::vector<Single> values = field_values(moved, field);
  // Phases at 2, 2 and 2 moved by 0.9 read "1.8"; phases at 2, 2 and 2.5 have no common value and
  // read "x0.9". The empty test must come first, because all_of is true for an empty list and
  // front() would then have nothing to return.
  if (!values.empty() &&
      std::all_of(values.begin(), values.end(), [&](Single v) { return v == values.front(); }))
    return shortest_decimal(values.front());
  return "x" + shortest_decimal(factor);
}

// A printed rate as a whole number of thousandths: 1.234 becomes 1234. Changes are then subtracted
// as integers, so two equal changes tie in the sort instead of differing by binary rounding.
long thousandths(double printed) {
  return std::lround(printed * 1000);
}

// footing_value replaces the footing rather than scaling it, and scale_field returns the line
// unchanged for it, so a move would always show no effect.
bool moved_in_sensitivity(SweepField field) {
  return field != SweepField::footing_value;
}

std::string padded(const std::string& text, size_t width, bool right) {
  // Besides leaving long text whole, this keeps the unsigned subtraction below from wrapping
  // round.
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

// A cell of the CSV, quoted when it holds a comma, a quote or a line end.
std::string csv_text(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // A quote inside the cell is doubled: a "b", c becomes "a ""b"", c".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// An empty cell keeps a field whose move failed apart from one whose effect is zero.
std::string effect_text(const std::optional<double>& effect) {
  if (!effect) return "";
  return printed_rate(static_cast<Single>(*effect));
}

}  // namespace

std::string share_text(double share) {
  // Rounding to nine decimals of a percent removes binary noise: 0.07 * 100 is 7.000000000000001
  // in doubles, and is shown as "7%".
  return shortest_decimal(std::round(share * 100 * 1e9) / 1e9) + "%";
}

std::optional<double> parse_share(std::string_view text, std::string& error) {
  // The message is set before the checks so that each early return carries it; only success clears
  // it.
  error = "--by wants a share in percent, above 0% and below 100%, for example 10%, not " +
          quoted_excerpt(text);
  // The size test comes first: it protects back() from empty text and refuses a lone "%".
  if (text.size() < 2 || text.back() != '%') return std::nullopt;
  double percent = 0;
  const std::string_view number = text.substr(0, text.size() - 1);
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), percent);
  // from_chars stops at the first character it cannot use, so "10x%" is caught by ptr falling
  // short of the end. The comparisons are negated so that nan, which from_chars accepts, is
  // refused too.
  if (ec != std::errc() || ptr != number.data() + number.size() || !(percent > 0) ||
      !(percent < 100))
    return std::nullopt;
  error.clear();
  return percent / 100;
}

// Calls figures once for the line and twice for each field it moves, then sorts. share is a
// fraction between 0 and 1, as parse_share returns it, so that the lower factor 1 - share stays
// positive.
SensitivityTable sensitivity_table(const LineData& line, double share, RateUnits units,
                                   const LineFigures& figures) {
  SensitivityTable table;
  table.share = share;
  table.units = units;
  table.base = figures(line);
  const RateChoice total{RateKind::total, units};
  for (const auto& info : sweep_fields()) {
    if (!moved_in_sensitivity(info.field)) continue;
    // A field the line lacks is listed with its reason and costs no computation.
    if (auto missing = field_missing_on_line(line, info.field)) {
      table.skipped.push_back(std::string(info.name) + ": " + *missing);
      continue;
    }
    SensitivityEntry entry;
    entry.field = info.field;
    // Both copies start from the unmoved line, so moves never add up from one field to the next.
    const LineData down = scale_field(line, info.field, 1 - share);
    const LineData up = scale_field(line, info.field, 1 + share);
    entry.down_value = moved_value_text(down, info.field, 1 - share);
    entry.up_value = moved_value_text(up, info.field, 1 + share);
    entry.down = figures(down);
    entry.up = figures(up);
    // A failed move names the field, its value and the share.
    const std::string field(info.name);
    name_values_in_error(entry.down, field + " " + entry.down_value + ", -" + share_text(share));
    name_values_in_error(entry.up, field + " " + entry.up_value + ", +" + share_text(share));
    // All three rows are needed for a difference. When the base failed, the moved rows are still
    // kept, but no entry has an effect.
    if (table.base.ok && entry.down.ok && entry.up.ok) {
      const long base = thousandths(printed_figure(table.base, total));
      // With a base of 1.200, 1.350 moved down and 1.100 moved up, the changes are 150 and 100
      // thousandths, and the effect is 0.15.
      const long change = std::max(std::labs(thousandths(printed_figure(entry.down, total)) - base),
                                   std::labs(thousandths(printed_figure(entry.up, total)) - base));
      entry.effect = static_cast<double>(change) / 1000;
    }
    table.entries.push_back(std::move(entry));
  }
  std::stable_sort(table.entries.begin(), table.entries.end(),
                   [](const SensitivityEntry& a, const SensitivityEntry& b) {
                     // Entries without an effect go last. Past this line both have one or neither
                     // has, so testing a alone is enough to read both; two without compare as
                     // equal, and the stable sort leaves ties in the order of sweep_fields().
                     if (a.effect.has_value() != b.effect.has_value()) return a.effect.has_value();
                     return a.effect && *a.effect > *b.effect;
                   });
  return table;
}

// Skipped fields do not count against completeness, since nothing was computed for them.
bool sensitivity_complete(const SensitivityTable& table) {
  if (!table.base.ok) return false;
  return std::all_of(table.entries.begin(), table.entries.end(),
                     [](const SensitivityEntry& e) { return e.down.ok && e.up.ok; });
}

std::string format_sensitivity_table(const SensitivityTable& table, const LineData& line) {
  const RateUnits units = table.units;
  const std::string down = "-" + share_text(table.share);
  const std::string up = "+" + share_text(table.share);
  std::string out = "Each field moved " + share_text(table.share) +
                    " down and up, one at a time; rates " + rate_unit_text(units) + ".\n";
  // Without a base there is nothing to compare with, so the text ends here, even if moved lines
  // were computed.
  if (!table.base.ok) return out + "The line itself failed: " + table.base.error + "\n";
  const RateChoice backflash{RateKind::backflash, units};
  const RateChoice shielding{RateKind::shielding, units};
  const RateChoice total{RateKind::total, units};
  // Gathers the warning bits of the base and of each moved row, so that the footnotes at the end
  // explain every mark used above them.
  unsigned warnings = table.base.warnings;
  const std::string base_marks = warning_marks(table.base.warnings);
  out += "As the file holds it: backflash " + printed_rate(chosen_rate(table.base, backflash)) +
         ", " + (table.base.unshielded ? "tripout (no shield wires) " : "shielding ") +
         printed_rate(chosen_rate(table.base, shielding)) + ", total " +
         printed_rate(chosen_rate(table.base, total)) +
         (base_marks.empty() ? "" : " " + base_marks) + "\n\n";

  std::vector<std::vector<std::string>> rows;
  // Eleven headings. Each row below must have as many cells (four, then six rates, then the
  // effect), because the widths are sized from this one.
  rows.push_back({"field", "unit", down, up, down, up, down, up, down, up, "on total"});
  for (const auto& e : table.entries) {
    const SweepFieldInfo& info = sweep_field_info(e.field);
    // A moved value that the method no longer describes well carries the
    // marks of its warnings, explained below the table.
    std::vector<std::string> r = {std::string(info.name), field_unit(info, line),
                                  e.down_value + warning_marks(e.down.warnings),
                                  e.up_value + warning_marks(e.up.warnings)};
    warnings |= e.down.warnings | e.up.warnings;
    for (const RateChoice choice : {backflash, shielding, total}) {
      r.push_back(e.down.ok ? printed_rate(chosen_rate(e.down, choice)) : "FAILED");
      r.push_back(e.up.ok ? printed_rate(chosen_rate(e.up, choice)) : "FAILED");
    }
    r.push_back(effect_text(e.effect));
    rows.push_back(r);
  }
  std::vector<size_t> width(rows.front().size(), 0);
  for (const auto& r : rows)
    for (size_t i = 0; i < r.size(); ++i) width[i] = std::max(width[i], r[i].size());
  // The heading over each pair of columns, centred on the pair.
  std::string groups;
  size_t column = 0;
  for (size_t i = 0; i < width.size(); ++i) {
    if (i == 2 || i == 4 || i == 6 || i == 8) {
      const char* names[] = {"value at", "backflash", "shielding", "total"};
      const std::string name = names[(i - 2) / 2];
      // The pair's width includes the two spaces between its columns. Two columns of 6 span 14, so
      // "total" starts (14 - 5) / 2 = 4 places in.
      const size_t span = width[i] + 2 + width[i + 1];
      const size_t start = column + (span > name.size() ? (span - name.size()) / 2 : 0);
      // The min gives no padding, rather than a wrapped unsigned count, when an earlier name
      // already reaches past start.
      groups += std::string(start - std::min(start, groups.size()), ' ') + name;
    }
    if (i == 10) {
      // Sets "effect" flush with the right edge of the last column.
      const size_t start = column + width[i] - std::min(width[i], std::string("effect").size());
      groups += std::string(start - std::min(start, groups.size()), ' ') + "effect";
    }
    column += width[i] + 2;
  }
  out += groups + "\n";
  for (size_t n = 0; n < rows.size(); ++n) {
    std::string text;
    for (size_t i = 0; i < rows[n].size(); ++i) {
      // Rates and effects are right-aligned so that their decimals line up; the heading row and
      // the text columns stay left-aligned.
      const bool numeric = i >= 4 && n >= 1;
      text += (i == 0 ? "" : "  ") + padded(rows[n][i], width[i], numeric);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
  for (const auto& e : table.entries) {
    if (!e.down.ok) out += "FAILED: " + e.down.error + " (" + down + ")\n";
    if (!e.up.ok) out += "FAILED: " + e.up.error + " (" + up + ")\n";
  }
  for (const auto& s : table.skipped) out += "Not moved: " + s + ".\n";
  // footing_value never enters table.skipped, so its reason is written here and again in the JSON;
  // both must follow moved_in_sensitivity.
  out += "Not moved: footing_value (a uniform footing); footing_scale moves every footing value.\n";
  return out + warning_footnotes(warnings);
}

// One record per moved field, in ranked order. The base has no record, and a failed move leaves
// its rate cells empty.
std::string format_sensitivity_csv(const SensitivityTable& table, const LineData& line) {
  const std::string suffix = table.units == RateUnits::km ? "_km" : "_mi";
  std::string out = "field,unit,down_value,up_value";
  for (const char* rate : {"backflash", "shielding", "total"})
    out += std::string(",") + rate + "_down" + suffix + "," + rate + "_up" + suffix;
  out += ",effect_on_total" + suffix + ",error,down_warning,up_warning\n";
  // The order must match the rate names in the header loop above.
  const RateChoice choices[] = {{RateKind::backflash, table.units},
                                {RateKind::shielding, table.units},
                                {RateKind::total, table.units}};
  for (const auto& e : table.entries) {
    const SweepFieldInfo& info = sweep_field_info(e.field);
    out += std::string(info.name) + "," + field_unit(info, line) + "," + e.down_value + "," +
           e.up_value;
    for (const RateChoice& choice : choices) {
      out += "," + (e.down.ok ? printed_rate(chosen_rate(e.down, choice)) : std::string());
      out += "," + (e.up.ok ? printed_rate(chosen_rate(e.up, choice)) : std::string());
    }
    // There is one error column for both moves; the downward failure takes it when both failed.
    const std::string error = !e.down.ok ? e.down.error : !e.up.ok ? e.up.error : "";
    out += "," + effect_text(e.effect) + "," + csv_text(error) + "," +
           csv_text(warning_text(e.down.warnings)) + "," + csv_text(warning_text(e.up.warnings)) +
           "\n";
  }
  return out;
}

namespace {

// One row as a JSON object: the three rates when it was computed, the error text otherwise, and
// the warning text in both cases. The units are part of the key, as in "total_km".
std::string json_figures(const StudyRow& row, RateUnits units) {
  bool ignored = false;
  std::string out = std::string("{\"ok\": ") + (row.ok ? "true" : "false");
  if (row.ok) {
    const char* names[] = {"backflash", "shielding", "total"};
    // Paired by index with names above.
    const RateKind kinds[] = {RateKind::backflash, RateKind::shielding, RateKind::total};
    const std::string suffix = units == RateUnits::km ? "_km" : "_mi";
    for (int i = 0; i < 3; ++i)
      out += ", \"" + std::string(names[i]) + suffix +
             "\": " + machine_rate(chosen_rate(row, {kinds[i], units}));
  } else {
    out += ", \"error\": " + json_name(row.error, ignored);
  }
  return out + ", \"warning\": " + json_name(warning_text(row.warnings), ignored) + "}";
}

}  // namespace

// Unlike the text table, this writes the fields even when the base failed; the base object then
// carries the error. The share is written as a fraction, 0.1 rather than 10%, and a missing effect
// as null.
std::string format_sensitivity_json(const SensitivityTable& table, const std::string& file,
                                    const LineData& line) {
  std::string out = "{" + json_file_and_line_name(file, line.line_name);
  out += ", \"share\": " + shortest_decimal(table.share) + ", \"units\": \"" +
         (table.units == RateUnits::km ? "km" : "mi") +
         "\",\n \"base\": " + json_figures(table.base, table.units) + ",\n \"fields\": [";
  bool ignored = false;
  for (size_t i = 0; i < table.entries.size(); ++i) {
    const SensitivityEntry& e = table.entries[i];
    const SweepFieldInfo& info = sweep_field_info(e.field);
    out += std::string(i == 0 ? "\n  " : ",\n  ") + "{\"field\": \"" + std::string(info.name) +
           "\", \"unit\": " + json_name(field_unit(info, line), ignored) +
           ", \"down_value\": " + json_name(e.down_value, ignored) +
           ", \"up_value\": " + json_name(e.up_value, ignored) +
           ", \"down\": " + json_figures(e.down, table.units) +
           ", \"up\": " + json_figures(e.up, table.units) + ", \"effect_on_total\": " +
           (e.effect ? machine_rate(static_cast<Single>(*e.effect)) : "null") + "}";
  }
  out += "],\n \"not_moved\": [";
  // Works on a copy, as the table is const and lacks the footing_value entry.
  std::vector<std::string> skipped = table.skipped;
  skipped.push_back("footing_value: a uniform footing; footing_scale moves every footing value");
  for (size_t i = 0; i < skipped.size(); ++i)
    out += std::string(i == 0 ? "" : ", ") + json_name(skipped[i], ignored);
  return out + "]}\n";
}

}  // namespace taven::study
