// The five data entry screens and the conductor location display. Each screen
// asks its fields in a fixed order at fixed places, shows the current value of
// every field, keeps it on Enter and stores every entry into the line data set
// as soon as it is typed; the checks then work on the stored value.
#pragma once

#include <string_view>

#include "linedata/entry_rules.h"
#include "program/program_state.h"

namespace taven {

// Screen 1: units, line name, counts, keraunic level, shield wire table.
void entry_screen_general(ProgramState& state);
// Screen 2: the phase table, then the conductor location display.
void entry_screen_phases(ProgramState& state);
// Screen 3: the exposed conductors and their closest shield wires.
void entry_screen_shielding(ProgramState& state);
// Screen 4: bundle, diameters, span and sags (a sag of 0 is estimated).
void entry_screen_bundle(ProgramState& state);
// Screen 5: tower type and dimensions, footing resistance distribution.
void entry_screen_tower(ProgramState& state);

// The tower head in character cells: axes in metres, S1/S2 and the phase
// numbers at their positions; waits for a key.
void show_conductor_locations(ProgramState& state);

// The unit note that follows a heading on screens 1, 2 and 5; empty for a
// unit system other than 1 or 2.
inline std::string_view distance_unit_note(Single unit_system) {
  if (unit_system == ENGLISH_UNITS) return " (All Distances in Feet)";
  if (unit_system == METRIC_UNITS) return " (All Distances in Meters)";
  return {};
}

}  // namespace taven
