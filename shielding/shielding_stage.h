// The shielding stage of a calculation run: the shield angles and the
// shielding failure flashover rate of the exposed conductors, or the tripout
// rate of a line without shield wires, on the screen and in the results file.
#pragma once

#include "shell/program_state.h"

namespace taven {

// Sets strokes_to_line, sw_tower_height (lines with shield wires) and
// shielding_failure_rate; holds the BETA dialog; ends with a key wait.
void run_shielding_calculation(ProgramState& state);

// The tripout line of a line without shield wires, at the cursor.
void run_unshielded_calculation(ProgramState& state);

// The texts of the stage.
inline constexpr const char* SHIELDING_TITLE = " S H I E L D I N G   C A L C U L A T I O N ";
inline constexpr const char* HAND_CALCULATION_LINE =
    "IN THIS CASE, GOOD SHIELDING CAN ONLY BE ACHIEVED BY HAND CALCULAT.";
inline constexpr const char* BUNDLE_WARNING_LINE =
    "Cannot accept more than 4 conductors, 4 conductor bundle assumed";

}  // namespace taven
