/*
 * Checks a line's values against the limits of the method and turns what it finds into text for
 * rows, legends and footnotes. line_warnings packs the findings into a bit set, and the text
 * functions unpack such a set by walking the one table of kinds. That table's order therefore
 * fixes both the order of the texts and the footnote numbers.
 */
#include "study/lines/line_warnings.h"

#include <algorithm>

#include "linedata/table_bounds.h"

namespace taven::study {

// Returned by reference to the static array, so the callers' range loops know its length. An entry
// moved here changes its footnote number.
const LineWarningInfo (&line_warning_kinds())[LINE_WARNING_KINDS] {
  static const LineWarningInfo kinds[LINE_WARNING_KINDS] = {
      {SHIELD_WIRES_NOT_ABOVE_PHASES, "shield wire not above the highest phase",
       "a shield wire is at or below the highest phase conductor at the tower: the "
       "electrogeometric model assumes the wires shield from above, so the shielding figure "
       "(and the total) no longer describes the line"},
      {SHIELD_WIRE_ON_PHASE, "shield wire on a phase position",
       "a shield wire has the position and height of a phase conductor: the coupling and "
       "exposure of that phase are not those of a real line, so the backflash and shielding "
       "figures mean little"},
      {FOOTING_NOT_POSITIVE, "footing value of 0 or less",
       "a footing resistance is 0 ohm or less: the tower model needs a "
       "resistance above 0 (0 ohm fails the calculation), and a negative one gives a "
       "backflash figure of no physical meaning"},
      {BETA_ABOVE_ONE, "BETA above 1",
       "the BETA used (striking distance to ground over that to a wire, given or guessed) is "
       "above 1: the ground then reaches further than the wires, and the shielding figure "
       "falls to 0 whatever the geometry"},
      {SPAN_SHORTER_THAN_TOWER, "span shorter than the tower",
       "the span is shorter than the tower is high: the adjacent towers' reflections and the "
       "strokes to the span are outside what the tower model was made for"},
  };
  return kinds;
}

unsigned line_warnings(const LineData& line, std::optional<Single> beta) {
  unsigned warnings = 0;
  // The capped counts bound the loops below, which read rows from 1, not 0.
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  if (wires > 0) {
    Single highest_phase = 0;
    // The first phase sets the maximum outright, so the starting 0 never competes with a height
    // below 0.
    for (int p = 1; p <= phases; ++p)
      highest_phase = p == 1 ? line.phase_height[p] : std::max(highest_phase, line.phase_height[p]);
    for (int w = 1; w <= wires; ++w) {
      // Written as a negated "greater than" so that equal heights warn, and a NaN too: wire 30
      // over phase 30 sets the bit.
      if (phases > 0 && !(line.shield_wire_height[w] > highest_phase))
        warnings |= SHIELD_WIRES_NOT_ABOVE_PHASES;
      for (int p = 1; p <= phases; ++p) {
        if (line.shield_wire_x[w] == line.phase_x[p] &&
            line.shield_wire_height[w] == line.phase_height[p])
          warnings |= SHIELD_WIRE_ON_PHASE;
      }
    }
    // The footing enters only the backflash calculation, of a line with
    // shield wires.
    for (int k = 1; k <= FOOTING_VALUES; ++k) {
      if (!(line.footing_percentile[k] > 0)) warnings |= FOOTING_NOT_POSITIVE;
    }
    // Without a BETA nothing is tested, and exactly 1 does not warn.
    if (beta && *beta > 1) warnings |= BETA_ABOVE_ONE;
  }
  // Outside the shield wire block, so it also applies to a line without any.
  if (line.span_length < line.tower_height) warnings |= SPAN_SHORTER_THAN_TOWER;
  return warnings;
}

std::string warning_text(unsigned warnings) {
  std::string text;
  for (const LineWarningInfo& kind : line_warning_kinds()) {
    if ((warnings & kind.warning) == 0) continue;
    if (!text.empty()) text += "; ";
    text += kind.text;
  }
  return text;
}

std::string warning_mark(LineWarning warning) {
  // The number is the kind's place in the table, counted from 1: SHIELD_WIRE_ON_PHASE gives "[2]".
  int number = 1;
  for (const LineWarningInfo& kind : line_warning_kinds()) {
    if (kind.warning == warning) break;
    ++number;
  }
  return "[" + std::to_string(number) + "]";
}

// Marks keep their table numbers whatever else is set: bits 1 and 16 together give "[1][5]".
std::string warning_marks(unsigned warnings) {
  std::string marks;
  for (const LineWarningInfo& kind : line_warning_kinds())
    if ((warnings & kind.warning) != 0) marks += warning_mark(kind.warning);
  return marks;
}

std::string warning_footnotes(unsigned occurring) {
  std::string notes;
  for (const LineWarningInfo& kind : line_warning_kinds()) {
    if ((occurring & kind.warning) == 0) continue;
    notes += warning_mark(kind.warning) + " " + std::string(kind.text) + ": " +
             std::string(kind.meaning) + ".\n";
  }
  return notes;
}

}  // namespace taven::study
