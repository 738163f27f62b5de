// The line data set: every input of one transmission line, in the user's
// units (feet and inches, or metres and millimetres). Tables are indexed
// from 1; slot 0 exists and is never used (it stays zero).
#pragma once

#include <array>
#include <string>

#include "core/numbers.h"

namespace taven {

inline constexpr int MAX_PHASES = 12;
inline constexpr int MAX_SHIELD_WIRES = 2;
inline constexpr int MAX_EXPOSED = 4;
inline constexpr int FOOTING_VALUES = 10;

// The line data set's unit system (distances in feet and inches, or in
// metres and millimetres).
inline constexpr Single ENGLISH_UNITS = 1;
inline constexpr Single METRIC_UNITS = 2;

// The tower types of the tower model.
inline constexpr Single CONICAL_TOWER = 1;
inline constexpr Single H_FRAME_TOWER = 2;
inline constexpr Single CYLINDRICAL_TOWER = 3;
inline constexpr Single WAIST_TOWER = 4;

struct LineData {
  Single unit_system = 0;  // ENGLISH_UNITS or METRIC_UNITS
  std::string line_name;
  Single phase_count = 0;
  Single shield_wire_count = 0;
  Single thunder_days = 0;
  Single thunder_hours = 0;  // not saved in line data files

  // Phase table, 1 .. phase_count.
  std::array<Single, MAX_PHASES + 1> phase_x{};
  std::array<Single, MAX_PHASES + 1> phase_height{};
  std::array<Single, MAX_PHASES + 1> insulation_length{};
  std::array<Single, MAX_PHASES + 1> phase_voltage{};
  std::array<Single, MAX_PHASES + 1> phase_angle{};
  std::array<std::string, MAX_PHASES + 1> phase_kind{};

  // Shield wire table, 1 .. shield_wire_count.
  std::array<Single, MAX_SHIELD_WIRES + 1> shield_wire_x{};
  std::array<Single, MAX_SHIELD_WIRES + 1> shield_wire_height{};

  // Exposed-conductor list, 1 .. exposed_count.
  Single exposed_count = 0;
  std::array<Single, MAX_EXPOSED + 1> exposed_phase{};
  std::array<Single, MAX_EXPOSED + 1> nearest_shield{};

  Single subconductor_count = 0;
  Single subconductor_spacing = 0;  // in or mm
  Single conductor_diameter = 0;    // in or mm
  Single shield_wire_diameter = 0;  // in or mm
  Single span_length = 0;
  Single conductor_sag = 0;
  Single shield_wire_sag = 0;

  Single tower_type = 0;  // CONICAL_TOWER to WAIST_TOWER
  Single tower_height = 0;
  Single tower_base_diameter = 0;
  Single tower_mid_width = 0;
  Single tower_top_diameter = 0;
  Single mid_to_top = 0;

  // footing_percentile[k]: the footing resistance (ohms) that 10 k percent of
  // the towers exceed.
  std::array<Single, FOOTING_VALUES + 1> footing_percentile{};

  bool operator==(const LineData&) const = default;
};

// Fills the data set with the base case; writes nothing else (thunder_hours,
// phase slots 4 to 12 and exposed slots 3 and 4 keep their contents).
void load_base_case(LineData& line, std::string_view base_case_name);

// Feet to metres (divide by 3.28) and inches to millimetres (times 25.4), each
// field rounded to single precision; for a calculation run.
void to_metric_units(LineData& line);
// The inverse conversion, after a run.
void to_english_units(LineData& line);

}  // namespace taven
