/*
 * Holds the list of line fields that can be varied and does the varying, either by setting a field
 * to a value or by scaling what the line holds. A --vary text goes through parse_sweep to a
 * SweepRange, whose values SweepValues hands out by index, and apply_sweep_value makes a changed
 * copy of the line for one value. scale_field is the counterpart for moves by a share. The line
 * passed in is never modified, so each copy starts from the same data. field_refused belongs
 * before apply_sweep_value, since that function does no checks of its own.
 */
#include "study/questions/sweep.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "linedata/table_bounds.h"
#include "study/output/study_message.h"
#include "study/questions/field_values.h"
#include "text/closest_name.h"

namespace taven::study {

// Built once, on the first call, and kept for the whole run, so references and pointers into it
// stay valid. Its order is the order of the help text and of ties in the sensitivity ranking.
// Lengths have an empty unit because field_unit takes theirs from the line.
const std::vector<SweepFieldInfo>& sweep_fields() {
  static const std::vector<SweepFieldInfo> fields = {
      {SweepField::footing_scale, "footing_scale", "Footing resistance scale factor", false, "",
       "every footing value times this factor (no unit; 1 is the file's footing)"},
      {SweepField::insulation_length, "insulation_length", "Insulation striking distance", true, "",
       "the insulation striking distance of every phase (m or ft)"},
      {SweepField::tower_height, "tower_height", "Tower height", true, "",
       "the tower height (m or ft)"},
      {SweepField::sw_height, "sw_height", "Shield wire height at the tower", true, "",
       "the height at the tower of every shield wire (m or ft)"},
      {SweepField::thunder_days, "thunder_days", "Keraunic level", false, "thunder days per year",
       "the keraunic level (thunder days per year)"},
      {SweepField::span_length, "span_length", "Span length", true, "",
       "the average span length (m or ft)"},
      {SweepField::sw_distance, "sw_distance", "Shield wire distance from the centreline", true, "",
       "the horizontal distance of every shield wire from the centreline, on its own side "
       "(m or ft)"},
      {SweepField::footing_value, "footing_value", "Uniform footing resistance", false, "ohm",
       "all ten footing values set to this one value: a uniform footing (ohms)"},
  };
  return fields;
}

const SweepFieldInfo& sweep_field_info(SweepField field) {
  for (const auto& info : sweep_fields()) {
    if (info.field == field) return info;
  }
  // An enumerator without an entry in the list would come out as footing_scale, so a new field
  // needs its entry there.
  return sweep_fields().front();
}

// Matches the whole name exactly; null means there is no such field. The pointer refers to the
// shared list and is not the caller's to free.
const SweepFieldInfo* find_sweep_field(std::string_view name) {
  for (const auto& info : sweep_fields()) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

std::string unknown_field_message(std::string_view name) {
  std::vector<std::string> names;
  for (const auto& f : sweep_fields()) names.emplace_back(f.name);
  const std::string suggestion = did_you_mean(name, names);
  // A close name is suggested alone; the full list is given only when there is no suggestion.
  if (!suggestion.empty()) return "unknown field " + quoted_excerpt(name) + suggestion;
  std::string message = "unknown field " + quoted_excerpt(name) + "; one of:";
  for (const auto& n : names) message += " " + n;
  return message;
}

std::string field_unit(const SweepFieldInfo& info, const LineData& line) {
  // Unit system 1 is feet; any other value is taken as metres.
  if (info.is_length) return line.unit_system == 1 ? "ft" : "m";
  return std::string(info.unit);
}

std::string field_axis_label(SweepField field, const LineData& line) {
  const SweepFieldInfo& info = sweep_field_info(field);
  const std::string unit = field_unit(info, line);
  // A field without a unit, such as footing_scale, gets no empty brackets; a length reads "Tower
  // height (ft)".
  return std::string(info.label) + (unit.empty() ? "" : " (" + unit + ")");
}

std::string sweep_fields_help() {
  // Each field's name, then what it does, wrapped to 80 columns.
  constexpr size_t INDENT = 21;
  constexpr size_t WIDTH = 80;
  std::string text;
  for (const auto& f : sweep_fields()) {
    std::string line = "  " + std::string(f.name);
    // Pads the name to the column where descriptions start, and would cut one longer than 19
    // characters. The longest now, insulation_length, ends at 19 and leaves two spaces.
    line.resize(INDENT, ' ');
    bool has_words = false;
    std::string_view rest = f.description;
    while (!rest.empty()) {
      const size_t space = rest.find(' ');
      const std::string_view word = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
      // The 1 is the space before the word. A word is only wrapped when the line already has one,
      // so an overlong word gets a line to itself instead of leaving a blank line.
      if (has_words && line.size() + 1 + word.size() > WIDTH) {
        text += line + "\n";
        line = std::string(INDENT, ' ');
        has_words = false;
      }
      line += (has_words ? " " : "") + std::string(word);
      has_words = true;
    }
    text += line + "\n";
  }
  text +=
      "  Lengths are in the units of the line data file (m or ft); the sags stay as\n"
      "  the file holds them.\n";
  return text;
}

// Stores only the range; its values are worked out on request, so a sweep of millions takes no
// memory for them.
SweepValues::SweepValues(const SweepRange& range) : field_(range.field), range_(range) {}

SweepValues::SweepValues(SweepField field, std::vector<double> listed)
    : field_(field), listed_(std::move(listed)) {}

size_t SweepValues::count() const {
  return range_ ? sweep_value_count(*range_) : listed_.size();
}

// There is no bounds check: index must be below count().
double SweepValues::operator[](size_t index) const {
  return range_ ? sweep_value(*range_, index) : listed_[index];
}

// Gives the reason as a bare clause, because callers put the field's name before it in their own
// messages.
std::optional<std::string> field_missing_on_line(const LineData& line, SweepField field) {
  const bool shield_wire_field = field == SweepField::sw_height || field == SweepField::sw_distance;
  if (shield_wire_field && rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES) == 0)
    return std::string("the line has no shield wires");
  return std::nullopt;
}

std::vector<SweepField> fields_line_can_vary(const LineData& line) {
  std::vector<SweepField> fields;
  for (const auto& info : sweep_fields())
    if (!field_missing_on_line(line, info.field)) fields.push_back(info.field);
  return fields;
}

// Stricter than field_missing_on_line: it also refuses sw_distance when a wire is at x = 0.
// apply_sweep_value picks the side from the sign of x and would put such a wire on the positive
// side. Scaling has no such trouble, as zero stays zero.
std::optional<std::string> field_refused(const LineData& line, SweepField field) {
  if (auto missing = field_missing_on_line(line, field)) {
    std::string message = std::string(sweep_field_info(field).name) +
                          " cannot be varied: " + *missing + "; the fields it can vary:";
    for (SweepField can : fields_line_can_vary(line))
      message += " " + std::string(sweep_field_info(can).name);
    return message;
  }
  if (field != SweepField::sw_distance) return std::nullopt;
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int i = 1; i <= wires; ++i) {
    if (line.shield_wire_x[i] == 0)
      return "shield wire " + std::to_string(i) +
             " is on the centreline: it has no side for sw_distance to keep";
  }
  return std::nullopt;
}

namespace {

std::optional<double> parse_double(std::string_view text) {
  double value = 0;
  const auto* begin = text.data();
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be a number, so "2x" and empty text fail, as do inf and nan, which
  // from_chars would accept.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Splits FIELD=START:STOP:STEP and checks the name, the numbers and then the range. error is
// written only on failure; success leaves it as it was.
std::optional<SweepRange> parse_sweep(std::string_view text, std::string& error) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    error = "--vary wants FIELD=START:STOP:STEP, for example footing_scale=0.5:2:0.25";
    return std::nullopt;
  }
  const std::string_view name = text.substr(0, eq);
  const SweepFieldInfo* info = find_sweep_field(name);
  if (info == nullptr) {
    error = unknown_field_message(name);
    return std::nullopt;
  }
  std::string_view rest = text.substr(eq + 1);
  std::optional<double> parts[3];
  // The first two parts end at a colon and the third takes the rest. A missing colon or a third
  // one is a format error, reported before the part is read as a number.
  for (int i = 0; i < 3; ++i) {
    const size_t colon = rest.find(':');
    const std::string_view part = i < 2 ? rest.substr(0, colon) : rest;
    if ((i < 2 && colon == std::string_view::npos) ||
        (i == 2 && rest.find(':') != std::string_view::npos)) {
      error = "--vary wants FIELD=START:STOP:STEP, for example footing_scale=0.5:2:0.25";
      return std::nullopt;
    }
    parts[i] = parse_double(part);
    if (!parts[i]) {
      error = quoted_excerpt(part) + " is not a number in --vary";
      return std::nullopt;
    }
    if (i < 2) rest = rest.substr(colon + 1);
  }
  SweepRange range{info->field, *parts[0], *parts[1], *parts[2]};
  // Zero is tested first because the step divides. A negative step is fine when STOP lies below
  // START: 2:0.5:-0.25 gives -1.5 / -0.25 = 6. Equal START and STOP give one value.
  if (range.step == 0 || (range.stop - range.start) / range.step < 0) {
    error = "the step of --vary must lead from START to STOP";
    return std::nullopt;
  }
  // Bounds the quotient before sweep_value_count converts it to an integer. A difference that
  // overflows to infinity is caught here too.
  if ((range.stop - range.start) / range.step > 1e7) {
    error = "--vary gives more than ten million values";
    return std::nullopt;
  }
  if (auto refused = range_refused(range)) {
    error = *refused;
    return std::nullopt;
  }
  return range;
}

size_t sweep_value_count(const SweepRange& range) {
  const double steps = (range.stop - range.start) / range.step;
  // The small allowance keeps STOP when division falls just short: 0:0.3:0.1 gives
  // 2.9999999999999996 steps, which must count as 3 and so make four values. A STOP between steps
  // is not reached: 0:1:0.4 gives 0, 0.4 and 0.8.
  return static_cast<size_t>(std::floor(steps + 1e-6)) + 1;
}

double sweep_value(const SweepRange& range, size_t index) {
  // Multiplying from START, rather than adding the step again and again, keeps rounding errors
  // from piling up and lets values be read in any order.
  return range.start + static_cast<double>(index) * range.step;
}

std::vector<double> sweep_values(const SweepRange& range) {
  const size_t count = sweep_value_count(range);
  std::vector<double> values;
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) values.push_back(sweep_value(range, i));
  return values;
}

// Sets every row of a table, including those beyond the phases or wires in use, to the one value.
// footing_scale alone multiplies, and from the original line, so successive factors do not
// compound.
LineData apply_sweep_value(const LineData& line, SweepField field, double value) {
  LineData varied = line;
  const auto v = static_cast<Single>(value);
  switch (field) {
    case SweepField::footing_scale:
      for (int k = 1; k <= FOOTING_VALUES; ++k)
        varied.footing_percentile[k] =
            static_cast<Single>(static_cast<Extended>(line.footing_percentile[k]) * value);
      break;
    case SweepField::insulation_length:
      for (int i = 1; i <= MAX_PHASES; ++i) varied.insulation_length[i] = v;
      break;
    case SweepField::tower_height:
      varied.tower_height = v;
      break;
    case SweepField::sw_height:
      for (int i = 1; i <= MAX_SHIELD_WIRES; ++i) varied.shield_wire_height[i] = v;
      break;
    case SweepField::thunder_days:
      varied.thunder_days = v;
      break;
    case SweepField::span_length:
      varied.span_length = v;
      break;
    // The value is a distance, so each wire keeps its side: with 6, a wire at -4 goes to -6 and
    // one at 4 goes to 6.
    case SweepField::sw_distance:
      for (int i = 1; i <= MAX_SHIELD_WIRES; ++i)
        varied.shield_wire_x[i] = line.shield_wire_x[i] < 0 ? -v : v;
      break;
    case SweepField::footing_value:
      for (int k = 1; k <= FOOTING_VALUES; ++k) varied.footing_percentile[k] = v;
      break;
  }
  return varied;
}

namespace {

// The value moved by the factor, as the single nearest the product of the
// decimals: the value as the file shows it (its shortest decimal) times the
// factor as given. So the moved value, shown as its shortest decimal, is
// what a user would type for it (118.08 ft for 131.2 ft moved down 10%, not
// the single next to it, 118.079994).
Single scaled(Single value, double factor) {
  char text[32];
  // to_chars writes no terminator; one byte is held back for the one strtold needs.
  const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
  if (error != std::errc()) return static_cast<Single>(static_cast<Extended>(value) * factor);
  *end = '\0';
  char factor_text[32];
  // Fifteen digits drop the noise of 1 - share: for a share of 0.9 the factor is stored as
  // 0.09999999999999998 and printed as 0.1.
  std::snprintf(factor_text, sizeof factor_text, "%.15g", factor);
  return static_cast<Single>(std::strtold(text, nullptr) * std::strtold(factor_text, nullptr));
}

}  // namespace

// Each row is scaled from its own value, so differences between phases or wires keep their
// proportion. Only rows in use are moved; the others stay as the line has them.
LineData scale_field(const LineData& line, SweepField field, double factor) {
  LineData moved = line;
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  switch (field) {
    case SweepField::footing_scale:
      return apply_sweep_value(line, SweepField::footing_scale, factor);
    case SweepField::insulation_length:
      for (int i = 1; i <= phases; ++i)
        moved.insulation_length[i] = scaled(line.insulation_length[i], factor);
      break;
    case SweepField::tower_height:
      moved.tower_height = scaled(line.tower_height, factor);
      break;
    case SweepField::sw_height:
      for (int i = 1; i <= wires; ++i)
        moved.shield_wire_height[i] = scaled(line.shield_wire_height[i], factor);
      break;
    case SweepField::thunder_days:
      moved.thunder_days = scaled(line.thunder_days, factor);
      break;
    case SweepField::span_length:
      moved.span_length = scaled(line.span_length, factor);
      break;
    // The product keeps the sign, so no side has to be chosen: -4 and 4 times 0.9 give -3.6 and
    // 3.6.
    case SweepField::sw_distance:
      for (int i = 1; i <= wires; ++i)
        moved.shield_wire_x[i] = scaled(line.shield_wire_x[i], factor);
      break;
    // There is no single value to scale, so the copy is returned unchanged.
    case SweepField::footing_value:
      break;
  }
  return moved;
}

}  // namespace taven::study
