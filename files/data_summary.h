// The data review (after a load) and the summary on the screen or printer.
#pragma once

#include "shell/program_state.h"

namespace taven {

void show_data_review(ProgramState& state);
void show_data_summary(ProgramState& state);

}  // namespace taven
