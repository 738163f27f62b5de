#include "linedata/entry_rules.h"

#include <cmath>

#include "core/number_format.h"
#include "linedata/line_data.h"
#include "linedata/sag_estimate.h"
#include "linedata/thunder_days.h"

namespace taven {

namespace {

// Every unit-dependent step tests for exactly 1 or exactly 2, so a value in
// between would leave the data in no unit system at all.
bool is_unit_system(Single value) {
  return value == ENGLISH_UNITS || value == METRIC_UNITS;
}

// The counts have no lower limit; only a count above its table is refused.
bool phases_fit(Single count) {
  return !(count > MAX_PHASES);
}
bool shield_wires_fit(Single count) {
  return !(count > MAX_SHIELD_WIRES);
}
// The list holds 4 pairs: a larger count is refused so that every exposed
// conductor the calculation loops over has its pair.
bool exposed_conductors_fit(Single count) {
  return !(count > MAX_EXPOSED);
}

bool is_bundle_size(Single count) {
  return !(count < 1 || count > 4);
}

// The tower model has four types; a type between them would match none of
// the dimension rules of screen 5, so only the whole numbers 1 to 4 are taken.
bool is_tower_type(Single type) {
  return type >= CONICAL_TOWER && type <= WAIST_TOWER && type == std::floor(type);
}

}  // namespace

const std::vector<EntryRange>& entry_ranges() {
  static const std::vector<EntryRange> ranges = {
      {RangedField::unit_system, "unit_system", "1 (English units) or 2 (metric units)",
       is_unit_system},
      {RangedField::phase_count, "phase_count", "at most 12", phases_fit},
      {RangedField::shield_wire_count, "shield_wire_count", "at most 2", shield_wires_fit},
      {RangedField::exposed_count, "exposed_count", "at most 4", exposed_conductors_fit},
      {RangedField::subconductor_count, "subconductor_count", "from 1 to 4", is_bundle_size},
      {RangedField::tower_type, "tower_type",
       "a whole number from 1 to 4 (1 conical, 2 H-frame, 3 cylindrical, 4 waist)", is_tower_type},
  };
  return ranges;
}

const EntryRange& entry_range(RangedField field) {
  for (const auto& range : entry_ranges()) {
    if (range.field == field) return range;
  }
  return entry_ranges().front();
}

const EntryRange* find_entry_range(std::string_view name) {
  for (const auto& range : entry_ranges()) {
    if (range.name == name) return &range;
  }
  return nullptr;
}

std::string range_refusal(const EntryRange& range, std::string_view value_text) {
  return std::string(range.name) + " must be " + std::string(range.accepted) + ", not " +
         std::string(value_text);
}

std::optional<Single> entered_number(std::string_view typed) {
  bool overflow = false;
  const Single value = numeric_value(typed, &overflow);
  if (overflow) return std::nullopt;
  return value;
}

const std::string_view ENTERED_NUMBER_RANGE =
    "a number of at most 3.4028235E+38 in size (a single-precision value)";

bool line_name_accepted(std::string_view name) {
  return name.find(',') == std::string_view::npos;
}

const std::string_view LINE_NAME_REFUSED = "No commas in name, please.";

std::string entered_phase_kind(std::string kind) {
  if (kind == "dc") return "DC";
  if (kind == "ac") return "AC";
  return kind;
}

Single entered_tower_width(Single value, Single unit_system) {
  if (!(value < 0.2f)) return value;
  return unit_system == ENGLISH_UNITS ? 0.656f : 0.2f;
}

namespace {

bool known_units(Single unit_system) {
  return unit_system == ENGLISH_UNITS || unit_system == METRIC_UNITS;
}

}  // namespace

Single entered_conductor_sag(Single entered, Single span_length, Single unit_system) {
  if (entered != 0 || !known_units(unit_system)) return entered;
  return conductor_sag_estimate(span_length, unit_system == ENGLISH_UNITS,
                                entry_step::conductor_sag_estimate);
}

Single entered_shield_wire_sag(Single entered, Single span_length, Single unit_system) {
  if (entered != 0 || !known_units(unit_system)) return entered;
  return shield_wire_sag_estimate(span_length, unit_system == ENGLISH_UNITS,
                                  entry_step::shield_wire_sag_estimate);
}

Single entered_thunder_days(Single entered, Single thunder_hours) {
  if (entered != 0) return entered;
  return thunder_days_from_hours(thunder_hours, entry_step::thunder_days_from_hours);
}

}  // namespace taven
