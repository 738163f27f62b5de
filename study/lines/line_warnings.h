// Values the calculation accepts but at which its method stops describing
// the line. Such a line is computed as always; its row carries the warning,
// so that nobody reads its figure as a sound one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven::study {

// One bit each, in the order the footnotes list them.
enum LineWarning : unsigned {
  SHIELD_WIRES_NOT_ABOVE_PHASES = 1u << 0,
  SHIELD_WIRE_ON_PHASE = 1u << 1,
  FOOTING_NOT_POSITIVE = 1u << 2,
  BETA_ABOVE_ONE = 1u << 3,
  SPAN_SHORTER_THAN_TOWER = 1u << 4,
};
inline constexpr int LINE_WARNING_KINDS = 5;

struct LineWarningInfo {
  LineWarning warning;
  std::string_view text;     // short, for a CSV or JSON cell and a legend
  std::string_view meaning;  // what it means for the figures
};
// Every kind, in footnote order.
const LineWarningInfo (&line_warning_kinds())[LINE_WARNING_KINDS];

// The warnings of a line as the calculation takes it (its own units) and the
// BETA the shielding calculation uses (none when it is not known).
unsigned line_warnings(const LineData& line, std::optional<Single> beta);

// The short texts of the warnings, joined by "; " ("" for none).
std::string warning_text(unsigned warnings);

// The footnote mark of a kind ("[1]" ...), and the marks of a set.
std::string warning_mark(LineWarning warning);
std::string warning_marks(unsigned warnings);

// The footnotes of the kinds that occur, one line each: the mark, the text
// and what it means for the figures.
std::string warning_footnotes(unsigned occurring);

}  // namespace taven::study
