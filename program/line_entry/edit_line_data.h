// The data entry sequence: entry screens 1 to 5 with the conductor location
// display after the phase table.
#pragma once

#include "program/program_state.h"

namespace taven {

void edit_line_data(ProgramState& state);

}  // namespace taven
