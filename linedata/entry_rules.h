// What the data entry screens accept for a field and how they store what is
// entered: the counts and codes they ask again until the value is in range,
// a line name without commas, the capitals of a phase kind, the minimum
// width of a tower part, the sag estimated for a 0 and the keraunic level
// derived from thunder hours for a 0. The entry screens and the Python module
// both store their values through these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "linedata/steps.h"

namespace taven {

// The fields that an entry screen asks again until their value is accepted.
enum class RangedField {
  unit_system,
  phase_count,
  shield_wire_count,
  exposed_count,
  subconductor_count,
  tower_type,
};

struct EntryRange {
  RangedField field;
  std::string_view name;      // the field of the line data set
  std::string_view accepted;  // the values the screen takes, in words
  bool (*accepts)(Single value);
};

// Every ranged field, in the order of the entry screens.
const std::vector<EntryRange>& entry_ranges();
const EntryRange& entry_range(RangedField field);
// The range of the field of that name; nullptr when the field has none.
const EntryRange* find_entry_range(std::string_view name);

// "phase_count must be at most 12, not 13": why a value is refused.
std::string range_refusal(const EntryRange& range, std::string_view value_text);

// The value a numeric field stores for the typed text (text that is no
// number gives 0); none for a number too large for a Single, which the
// field refuses and asks again.
std::optional<Single> entered_number(std::string_view typed);
// What a numeric field takes, in words.
extern const std::string_view ENTERED_NUMBER_RANGE;

// A comma would split the name into two items in the line data file.
bool line_name_accepted(std::string_view name);
// The screen's words when it refuses a name.
extern const std::string_view LINE_NAME_REFUSED;

// The calculations tell AC from DC by exactly "AC" and "DC"; only the two
// small-letter forms are turned into capitals, any other text stays as typed.
std::string entered_phase_kind(std::string kind);

// Diameters and widths of the tower below 0.2 are raised silently to 0.2 m,
// or to 0.656 ft in English units (the threshold is 0.2 in both).
Single entered_tower_width(Single value, Single unit_system);

// A sag entered as exactly 0 is replaced by its estimate from the span, in
// the line's units (none in a unit system other than 1 or 2); another value
// is kept. An estimate too large for a Single raises the overflow error at
// the estimate's step.
Single entered_conductor_sag(Single entered, Single span_length, Single unit_system);
Single entered_shield_wire_sag(Single entered, Single span_length, Single unit_system);

// A thunder-day level entered as exactly 0 is derived from the thunder-hour
// level; another value is kept. Negative hours raise the run-time error of
// the derivation (step entry_step::thunder_days_from_hours).
Single entered_thunder_days(Single entered, Single thunder_hours);

}  // namespace taven
