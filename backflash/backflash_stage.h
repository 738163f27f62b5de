// The backflash stage of a calculation run: for each of the ten footing
// resistance values the tower's wave impedance, the critical-current table
// and the probability of backflashover by phase, scrolling on the screen and
// written to the results file; the line's backflashover rate.
#pragma once

#include "shell/program_state.h"

namespace taven {

// Reads strokes_to_line and sw_tower_height from the shielding stage; sets
// backflash_rate (0 for a line without shield wires, which shows only the
// frame and has no key wait).
void run_backflash_calculation(ProgramState& state);

inline constexpr const char* BACKFLASH_TITLE = " B A C K T A V E N   C A L C U L A T I O N ";

}  // namespace taven
