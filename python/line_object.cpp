/*
 * Describes which LineData member stands behind each Python attribute, and stores Python values
 * into a line under the entry screens' rules. The tables give the bindings their names, members
 * and help texts. A number goes through entered_python_number, then through its field's rule, and
 * is written to the line last; texts are likewise checked before they are assigned. So a refused
 * value raises ValueError and leaves the line as it was.
 */
#include "python/line_object.h"

#include <cmath>

#include "core/number_format.h"
#include "core/run_time_error.h"
#include "files/line_data_file.h"
#include "files/text_item_form.h"
#include "python/arguments.h"
#include "python/text_conversion.h"
#include "study/lines/line_study.h"
#include "study/questions/field_values.h"

namespace py = pybind11;

namespace taven::python {

// The names are more than labels: store_number finds a field's range and its sweep checks by them.
// A name that no longer matches raises no error, it just drops those checks. A closing true marks
// a field shown as an int.
const std::vector<NumberField>& number_fields() {
  using R = EntryRule;
  // Built on the first call and left alone after that. The property lambdas keep pointers to the
  // entries, so the vector must not grow or be rebuilt later.
  static const std::vector<NumberField> fields = {
      {"unit_system", &LineData::unit_system, R::ranged,
       "The unit system: 1 English (lengths in ft, bundle spacing and diameters in in) or 2\n"
       "metric (m and mm). Setting it converts nothing, as on entry screen 1.",
       true},
      {"phase_count", &LineData::phase_count, R::ranged,
       "The number of phases, at most 12. Raising it shows the phase slots as they were.", true},
      {"shield_wire_count", &LineData::shield_wire_count, R::ranged,
       "The number of overhead shield wires: 0, 1 or 2 (at most 2).", true},
      {"thunder_days", &LineData::thunder_days, R::thunder_days,
       "The keraunic level, thunder days per year. 0 derives it from thunder_hours, as entry\n"
       "screen 1 does for a 0 (so set thunder_hours first)."},
      {"thunder_hours", &LineData::thunder_hours, R::as_entered,
       "The thunder-hour level, used when thunder_days is set to 0 (not kept in line data\n"
       "files)."},
      {"exposed_count", &LineData::exposed_count, R::ranged,
       "How many exposed conductors the shielding calculation checks, at most 4.", true},
      {"subconductor_count", &LineData::subconductor_count, R::ranged,
       "Subconductors in each bundled conductor, from 1 to 4.", true},
      {"subconductor_spacing", &LineData::subconductor_spacing, R::as_entered,
       "The subconductor spacing of a bundle, in in or mm."},
      {"conductor_diameter", &LineData::conductor_diameter, R::as_entered,
       "The phase conductor diameter, in in or mm."},
      {"shield_wire_diameter", &LineData::shield_wire_diameter, R::as_entered,
       "The shield wire (OHGW) diameter, in in or mm."},
      {"span_length", &LineData::span_length, R::as_entered,
       "The average span length, in ft or m."},
      {"conductor_sag", &LineData::conductor_sag, R::conductor_sag,
       "The conductor midspan sag, in ft or m; 0 stores the estimate from span_length, as\n"
       "entry screen 4 does."},
      {"shield_wire_sag", &LineData::shield_wire_sag, R::shield_wire_sag,
       "The shield wire midspan sag, in ft or m; 0 stores the estimate from span_length, as\n"
       "entry screen 4 does."},
      {"tower_type", &LineData::tower_type, R::ranged,
       "The tower type: 1 conical, 2 H-frame, 3 cylindrical, 4 waist.", true},
      {"tower_height", &LineData::tower_height, R::as_entered, "The tower height, in ft or m."},
      {"tower_base_diameter", &LineData::tower_base_diameter, R::tower_width,
       "The tower base diameter (the downlead diameter of an H-frame), in ft or m; below 0.2\n"
       "it is raised to 0.2 m or 0.656 ft, as entry screen 5 does."},
      {"tower_mid_width", &LineData::tower_mid_width, R::tower_width,
       "The tower midsection width (the downlead separation of an H-frame), in ft or m;\n"
       "below 0.2 it is raised to 0.2 m or 0.656 ft."},
      {"tower_top_diameter", &LineData::tower_top_diameter, R::tower_width,
       "The tower-top diameter of a waist tower, in ft or m; below 0.2 it is raised to 0.2 m\n"
       "or 0.656 ft."},
      {"mid_to_top", &LineData::mid_to_top, R::as_entered,
       "The distance from the middle to the top of a waist tower, in ft or m."},
  };
  return fields;
}

// Each member here is an array with one value per phase slot, not a single number. The kind of a
// phase is text and so is missing from this table; store_phase_kind handles it.
const std::vector<PhaseColumn>& phase_columns() {
  static const std::vector<PhaseColumn> columns = {
      {"x", &LineData::phase_x,
       "The distance of the phase from the centreline, in ft or m (negative on one side)."},
      {"height", &LineData::phase_height, "The conductor height at the tower, in ft or m."},
      {"insulation_length", &LineData::insulation_length,
       "The insulation striking distance, in ft or m."},
      {"voltage", &LineData::phase_voltage, "The phase voltage, in kV."},
      {"angle", &LineData::phase_angle, "The phase angle, in degrees."},
  };
  return columns;
}

// The names x and height occur among the phase columns too, so a name alone does not tell which
// table is meant.
const std::vector<ShieldWireColumn>& shield_wire_columns() {
  static const std::vector<ShieldWireColumn> columns = {
      {"x", &LineData::shield_wire_x,
       "The distance of the shield wire from the centreline, in ft or m."},
      {"height", &LineData::shield_wire_height,
       "The shield wire height above ground at the tower, in ft or m."},
  };
  return columns;
}

// Both columns hold numbers counted from 1, while Python's rows count from 0: a phase value of 1
// means line.phases[0].
const std::vector<ExposedColumn>& exposed_columns() {
  static const std::vector<ExposedColumn> columns = {
      {"phase", &LineData::exposed_phase,
       "The number of the exposed phase (1 is the first phase)."},
      {"nearest_shield", &LineData::nearest_shield,
       "The number of the shield wire closest to it (1 or 2)."},
  };
  return columns;
}

// 3.0 becomes the int 3 and 2.5 stays a float. NaN fails the first test and infinity the second,
// so both come out as floats. The bound also keeps the cast within the range of long long, outside
// which it would be undefined.
py::object whole_value(Single value) {
  if (std::trunc(value) == value && std::fabs(value) < 1e15F)
    return py::int_(static_cast<long long>(value));
  return py::float_(double{value});
}

namespace {

[[noreturn]] void refuse(const std::string& why) {
  throw py::value_error(why);
}

}  // namespace

// Two names come in because they serve different ends: field is the one put in the final range
// message, varied the one looked up among the sweep fields. A varied name that is not found there
// skips the sweep check.
Single entered_python_number(std::string_view field, py::handle value, std::string_view varied) {
  const double number = number_argument(field, value);
  const study::SweepFieldInfo* info = study::find_sweep_field(varied);
  // The check sees the number in double precision, before it is rounded to a Single. NaN and
  // infinity skip it and are refused further down, with the general range message.
  if (info != nullptr && std::isfinite(number)) {
    if (auto refused = study::value_refused(info->field, number)) refuse(*refused);
  }
  // Made for NaN and infinity as well, since the refusal below quotes it.
  const std::string text = shortest_decimal(number);
  // The shortest decimal text of the number, read as the field reads what
  // is typed: 0.1 stores the Single nearest to a tenth.
  const std::optional<Single> entered = std::isfinite(number) ? entered_number(text) : std::nullopt;
  if (!entered)
    refuse(std::string(field) + " must be " + std::string(ENTERED_NUMBER_RANGE) + ", not " + text);
  return *entered;
}

// The derived rules read other fields as they stand at this moment, so the order of assignments
// matters: conductor_sag set to 0 before span_length is estimated from the old span, and changing
// the span afterwards does not estimate it again.
void store_number(LineData& line, const NumberField& field, py::handle value) {
  const Single entered = entered_python_number(field.name, value, field.name);
  Single stored = entered;
  try {
    switch (field.rule) {
      case EntryRule::as_entered:
        break;
      case EntryRule::ranged: {
        // The range is tested on the value already rounded to single precision, the one that would
        // be stored. With no range under this name the value passes untested.
        const EntryRange* range = find_entry_range(field.name);
        if (range != nullptr && !range->accepts(entered))
          refuse(range_refusal(*range, shortest_decimal(entered)));
        break;
      }
      case EntryRule::tower_width:
        // The line's current unit system picks the minimum: 0.1 is stored as 0.2 in metric units
        // and as 0.656 in English ones.
        stored = entered_tower_width(entered, line.unit_system);
        break;
      case EntryRule::conductor_sag:
        stored = entered_conductor_sag(entered, line.span_length, line.unit_system);
        break;
      case EntryRule::shield_wire_sag:
        stored = entered_shield_wire_sag(entered, line.span_length, line.unit_system);
        break;
      case EntryRule::thunder_days:
        // Only an entered 0 makes use of thunder_hours; another level is stored as given.
        stored = entered_thunder_days(entered, line.thunder_hours);
        break;
    }
  } catch (const RunTimeError& error) {
    // What the entry screen derives for the 0 has no value: the screen would
    // end the program at that step.
    refuse(std::string(field.name) + " " + shortest_decimal(entered) + ": " +
           study::run_time_error_text(error));
  }
  // The one write to the line, reached only when no check or rule has thrown.
  line.*field.member = stored;
}

// Two separate checks: the first is the entry screen's rule for a name, the second asks whether a
// line data file would read it back unchanged. Both must pass before the old name is replaced.
void store_line_name(LineData& line, py::handle value) {
  const std::string name = text_from_python(value, "line_name");
  if (!line_name_accepted(name)) refuse("line_name: " + std::string(LINE_NAME_REFUSED));
  if (auto why = text_item_refusal(name, TextItem::line_name)) refuse("line_name: " + *why);
  line.line_name = name;
}

// The entry rule is applied first, so the check sees the text that will be stored: 'ac' is tested
// and kept as 'AC'. The slot is used as an index without a test and counts from 1, so the caller
// must keep it within the array.
void store_phase_kind(LineData& line, int slot, py::handle value) {
  const std::string kind = entered_phase_kind(text_from_python(value, "kind"));
  if (auto why = text_item_refusal(kind, TextItem::phase_kind)) refuse("kind: " + *why);
  line.phase_kind[slot] = kind;
}

}  // namespace taven::python
