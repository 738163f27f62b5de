// Menu choice 5: the whole calculation run.
#pragma once

#include "shell/program_state.h"

namespace taven {

void run_calculation(ProgramState& state);

}  // namespace taven
