/*
 * Turns the text of a --vary option into a checked range, yields the values of that range and puts
 * one of them into a copy of a line. Names are looked up in one static table, which also supplies
 * the list of fields in the error message. The counting and value functions do no checks of their
 * own: they rely on the non-zero step, its direction and the size limit that parse_sweep has
 * enforced.
 */
#include "study/sweep.h"

#include <charconv>
#include <cmath>

namespace taven::study {

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. A new SweepField needs a row here and a case in apply_sweep_value.
const std::vector<SweepFieldInfo>& sweep_fields() {
  static const std::vector<SweepFieldInfo> fields = {
      {SweepField::footing_scale, "footing_scale", "Footing resistance scale factor", ""},
      {SweepField::insulation_length, "insulation_length", "Insulation striking distance",
       "length"},
      {SweepField::tower_height, "tower_height", "Tower height", "length"},
      {SweepField::sw_height, "sw_height", "Shield wire height at the tower", "length"},
      {SweepField::thunder_days, "thunder_days", "Keraunic level", "thunder days per year"},
      {SweepField::span_length, "span_length", "Span length", "length"},
  };
  return fields;
}

const SweepFieldInfo& sweep_field_info(SweepField field) {
  for (const auto& info : sweep_fields()) {
    if (info.field == field) return info;
  }
  // A field without a row gets the first entry, footing_scale.
  return sweep_fields().front();
}

namespace {

std::optional<double> parse_double(std::string_view text) {
  double value = 0;
  const auto* begin = text.data();
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars stops at the first character it can't use, so "1.5x" is caught by the end check. It
  // also accepts "inf" and "nan", which the last test refuses.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// The error text is written only on failure; after a success it holds whatever the caller left in
// it.
std::optional<SweepRange> parse_sweep(std::string_view text, std::string& error) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    error = "--vary wants FIELD=START:STOP:STEP, for example footing_scale=0.5:2:0.25";
    return std::nullopt;
  }
  const std::string_view name = text.substr(0, eq);
  const SweepFieldInfo* info = nullptr;
  for (const auto& f : sweep_fields()) {
    if (f.name == name) info = &f;
  }
  if (info == nullptr) {
    error = "unknown field '" + std::string(name) + "'; one of:";
    for (const auto& f : sweep_fields()) error += " " + std::string(f.name);
    return std::nullopt;
  }
  std::string_view rest = text.substr(eq + 1);
  std::optional<double> parts[3];
  for (int i = 0; i < 3; ++i) {
    const size_t colon = rest.find(':');
    // The first two parts end at the next colon and the third takes all that is left, so a missing
    // or a fourth part is refused as a wrong form, not as a bad number.
    const std::string_view part = i < 2 ? rest.substr(0, colon) : rest;
    if ((i < 2 && colon == std::string_view::npos) ||
        (i == 2 && rest.find(':') != std::string_view::npos)) {
      error = "--vary wants FIELD=START:STOP:STEP, for example footing_scale=0.5:2:0.25";
      return std::nullopt;
    }
    parts[i] = parse_double(part);
    if (!parts[i]) {
      error = "'" + std::string(part) + "' is not a number in --vary";
      return std::nullopt;
    }
    if (i < 2) rest = rest.substr(colon + 1);
  }
  SweepRange range{info->field, *parts[0], *parts[1], *parts[2]};
  // The zero test must come first to keep the division defined. 2:0.5:-0.25 gives 6 and passes,
  // 0.5:2:-0.25 gives -6 and fails; equal START and STOP pass with any other step.
  if (range.step == 0 || (range.stop - range.start) / range.step < 0) {
    error = "the step of --vary must lead from START to STOP";
    return std::nullopt;
  }
  // Also keeps the quotient small enough for the conversion to size_t in sweep_value_count.
  if ((range.stop - range.start) / range.step > 1e7) {
    error = "--vary gives more than ten million values";
    return std::nullopt;
  }
  return range;
}

size_t sweep_value_count(const SweepRange& range) {
  const double steps = (range.stop - range.start) / range.step;
  // 0.5:2:0.25 gives 6 steps and 7 values. For 0:0.3:0.1 the quotient is just under 3, and without
  // the allowance the value at STOP would be lost.
  return static_cast<size_t>(std::floor(steps + 1e-6)) + 1;
}

double sweep_value(const SweepRange& range, size_t index) {
  // Multiplying by the index, rather than adding the step again and again, keeps rounding errors
  // from piling up.
  return range.start + static_cast<double>(index) * range.step;
}

std::vector<double> sweep_values(const SweepRange& range) {
  const size_t count = sweep_value_count(range);
  std::vector<double> values;
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) values.push_back(sweep_value(range, i));
  return values;
}

// Works on a copy, so the same source line can serve every value and a footing scale doesn't
// compound from one value to the next.
LineData apply_sweep_value(const LineData& line, SweepField field, double value) {
  LineData varied = line;
  const auto v = static_cast<Single>(value);
  switch (field) {
    case SweepField::footing_scale:
      // The product is formed in Extended with the unrounded factor and rounded to Single once.
      for (int k = 1; k <= FOOTING_VALUES; ++k)
        varied.footing_percentile[k] =
            static_cast<Single>(static_cast<Extended>(line.footing_percentile[k]) * value);
      break;
    case SweepField::insulation_length:
      // Every slot is set, whatever number of phases the line uses.
      for (int i = 1; i <= MAX_PHASES; ++i) varied.insulation_length[i] = v;
      break;
    case SweepField::tower_height:
      varied.tower_height = v;
      break;
    case SweepField::sw_height:
      for (int i = 1; i <= MAX_SHIELD_WIRES; ++i) varied.sw_height[i] = v;
      break;
    case SweepField::thunder_days:
      varied.thunder_days = v;
      break;
    case SweepField::span_length:
      varied.span_length = v;
      break;
  }
  return varied;
}

}  // namespace taven::study
