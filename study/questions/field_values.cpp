/*
 * Decides whether the numbers given for a sweep, a grid, a target or BETA can be used, answering
 * with a finished message when not and with nothing when they can. The tests build on one another:
 * value_refused rounds through stored_single, and a footing factor passes value_refused before its
 * products with the footing are tried. The checks against a line ask field_refused first and then
 * weigh footing_scale against a FootingSizes summary. No state is kept between calls, and the
 * first refusal found ends a check.
 */
#include "study/questions/field_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/number_format.h"

namespace taven::study {

namespace {

constexpr double LARGEST = std::numeric_limits<Single>::max();
// Half a unit in the last place above the largest single: a number below it
// is stored as the largest single, as the entry screens' number reader
// stores it; from it on, it would be infinite.
constexpr double BEYOND_LARGEST = LARGEST + 0x1p103;

// What a value of the field is, for "a span length is 0 or more".
const char* quantity(SweepField field) {
  // There is no default case, so a compiler that checks enum switches can point out a new field
  // left out here; sw_distance takes the return after the switch.
  switch (field) {
    case SweepField::footing_scale:
      return "a footing factor";
    case SweepField::footing_value:
      return "a footing resistance";
    case SweepField::insulation_length:
      return "a striking distance";
    case SweepField::tower_height:
      return "a tower height";
    case SweepField::sw_height:
      return "a shield wire height";
    case SweepField::thunder_days:
      return "a keraunic level";
    case SweepField::span_length:
      return "a span length";
    case SweepField::sw_distance:
      break;
  }
  return "a distance from the centreline";
}

std::string unit_words(SweepField field) {
  const SweepFieldInfo& info = sweep_field_info(field);
  if (info.is_length) return " (m or ft)";
  if (info.unit.empty()) return "";
  return " " + std::string(info.unit);
}

// Ten significant digits hide the binary tail of a value such as 0.1, and the longest text this
// format gives fits the buffer.
std::string number_text(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

std::string cannot_be(SweepField field, double value) {
  return std::string(sweep_field_info(field).name) + " cannot be " + number_text(value) + ": ";
}

std::string accepted(SweepField field) {
  return "; accepted: 0, or 1e-45 to 3.4e38" + unit_words(field);
}

}  // namespace

std::optional<Single> stored_single(double value) {
  // Written as a negated less-than so that NaN, which fails the comparison, gives none just as the
  // infinities do.
  if (!(std::fabs(value) < BEYOND_LARGEST)) return std::nullopt;
  // The last half unit is clamped before the conversion, so the result does not hang on how an
  // out-of-range double is converted.
  if (std::fabs(value) > LARGEST) return static_cast<Single>(value < 0 ? -LARGEST : LARGEST);
  return static_cast<Single>(value);
}

std::optional<std::string> value_refused(SweepField field, double value) {
  if (value < 0)
    return cannot_be(field, value) + quantity(field) + " is 0 or more" + accepted(field);
  if (field == SweepField::footing_scale) {
    // The negated test refuses NaN too. A tiny factor passes here, since whether it is too small
    // depends on the footing it multiplies.
    if (!(value <= LARGEST))
      return cannot_be(field, value) + "a factor is at most 3.4e38" + accepted(field);
    return std::nullopt;
  }
  const std::optional<Single> stored = stored_single(value);
  if (!stored)
    return cannot_be(field, value) + "a line data file's number holds at most 3.4e38" +
           accepted(field);
  // 1e-46 is less than half the smallest single (about 1.4e-45) and rounds to 0, so it is refused;
  // 1e-45 rounds up to that single and passes, as does a plain 0.
  if (*stored == 0 && value != 0)
    return cannot_be(field, value) + "a line data file's number would hold it as 0" +
           accepted(field);
  return std::nullopt;
}

std::optional<std::string> range_refused(const SweepValues& values) {
  const size_t count = values.count();
  for (size_t i = 0; i < count; ++i) {
    if (auto refused = value_refused(values.field(), values[i])) return refused;
  }
  return std::nullopt;
}

namespace {

// A smallest of 0 means no size taken yet, which works because zeros are skipped: 0, 20, 10 leave
// smallest 10 and largest 20. The two are therefore both zero or both nonzero.
void take_footing_size(double value, FootingSizes& sizes) {
  const double size = std::fabs(value);
  if (size == 0) return;
  if (sizes.smallest == 0 || size < sizes.smallest) sizes.smallest = size;
  if (size > sizes.largest) sizes.largest = size;
}

}  // namespace

FootingSizes footing_sizes(const LineData& line) {
  FootingSizes sizes;
  for (int k = 1; k <= FOOTING_VALUES; ++k) take_footing_size(line.footing_percentile[k], sizes);
  return sizes;
}

FootingSizes footing_sizes(const SweepValues& footing_value) {
  FootingSizes sizes;
  const size_t count = footing_value.count();
  for (size_t i = 0; i < count; ++i) {
    const std::optional<Single> stored = stored_single(footing_value[i]);
    // A value that no single can hold has no stored size and is passed over; refusing it is left
    // to range_refused.
    if (stored) take_footing_size(*stored, sizes);
  }
  return sizes;
}

std::optional<std::string> footing_factor_refused(double factor, const FootingSizes& footing) {
  if (auto refused = value_refused(SweepField::footing_scale, factor)) return refused;
  // Here a product of 0 is exact, not a small number lost to rounding, so it must not reach the
  // tests below.
  if (factor == 0 || footing.largest == 0) return std::nullopt;
  const auto product = [&](double size) {
    return static_cast<Extended>(static_cast<Single>(size)) * factor;
  };
  const std::string reason = cannot_be(SweepField::footing_scale, factor) + "the footing value ";
  const std::string range =
      "; accepted: 0, or the factors that keep every footing value from 1e-45 to 3.4e38 ohm";
  // For a positive factor the products grow with the size, so the largest shows any overflow and
  // the smallest any loss to 0. With footings from 10 to 100, a factor of 1e37 gives 1e39 and is
  // refused here; 1e-47 gives 1e-46 and is refused by the next test.
  if (!(std::fabs(product(footing.largest)) < BEYOND_LARGEST))
    return reason + stored_value_text(SweepField::footing_value, footing.largest) +
           " times it is more than a line data file's number holds" + range;
  if (static_cast<Single>(product(footing.smallest)) == 0)
    return reason + stored_value_text(SweepField::footing_value, footing.smallest) +
           " times it would be held as 0 in a line data file's number" + range;
  return std::nullopt;
}

std::optional<std::string> footing_range_refused(const SweepValues& factors,
                                                 const FootingSizes& footing) {
  const size_t count = factors.count();
  for (size_t i = 0; i < count; ++i) {
    if (auto refused = footing_factor_refused(factors[i], footing)) return refused;
  }
  return std::nullopt;
}

std::optional<std::string> sweep_refused_for_line(const LineData& line,
                                                  const std::vector<SweepValues>& fields) {
  // All fields are asked before any factor is weighed, so a field the line cannot vary is reported
  // first.
  for (const SweepValues& values : fields) {
    if (auto refused = field_refused(line, values.field())) return refused;
  }
  for (size_t n = 0; n < fields.size(); ++n) {
    if (fields[n].field() != SweepField::footing_scale) continue;
    // A footing_value set before the factor takes the place of the file's footing, so the factor
    // is tested against that sweep's values; in the other order it still multiplies the file's
    // own.
    const bool uniform_first = n == 1 && fields[0].field() == SweepField::footing_value;
    const FootingSizes footing = uniform_first ? footing_sizes(fields[0]) : footing_sizes(line);
    if (auto refused = footing_range_refused(fields[n], footing)) return refused;
  }
  return std::nullopt;
}

std::optional<std::string> interval_refused_for_line(const LineData& line, SweepField field,
                                                     double low, double high) {
  if (auto refused = field_refused(line, field)) return refused;
  if (field != SweepField::footing_scale) return std::nullopt;
  const FootingSizes footing = footing_sizes(line);
  for (double end : {low, high}) {
    if (auto refused = footing_factor_refused(end, footing)) return refused;
  }
  return std::nullopt;
}

std::string stored_value_text(SweepField field, double value) {
  const std::optional<Single> stored = stored_single(value);
  if (field == SweepField::footing_scale || !stored) return number_text(value);
  // The fewest digits that read back as the single, laid out as ten digits
  // would be (50, not 5e+01).
  char buf[32];
  // Nine significant digits identify any single, so no longer text is needed. For 12.5 the loop
  // tries 1e+01 and 12 before 12.5 reads back.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(*stored));
    if (numeric_value(buf) == *stored) break;
  }
  return number_text(std::strtod(buf, nullptr));
}

std::optional<std::string> beta_refused(double beta) {
  const std::string refused = "BETA cannot be " + number_text(beta) + ": ";
  const std::string range = "; accepted: 0 (the guess), or 1e-45 to 3.4e38";
  if (beta < 0) return refused + "a ratio of striking distances is 0 or more" + range;
  // NaN is not below 0, so it gets past the test above and is refused through the empty result
  // here.
  const std::optional<Single> stored = stored_single(beta);
  if (!stored) return refused + "the calculation's numbers hold at most 3.4e38" + range;
  if (*stored == 0 && beta != 0)
    return refused + "the calculation's number would hold it as 0, which asks for the guess" +
           range;
  return std::nullopt;
}

}  // namespace taven::study
