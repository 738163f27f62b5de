// The data storage dialog in front of every calculation run: optional save of
// the line data, optional results file.
#pragma once

#include "shell/program_state.h"

namespace taven {

void run_data_storage(ProgramState& state);

}  // namespace taven
