// Start-up (banner, drive selection) and the main menu loop.
#pragma once

#include "program/program_state.h"

namespace taven {

void show_banner(ProgramState& state);
// Asks for the data drive until the answer is A to D (small letters made
// capital); Enter alone gives "A".
void select_data_drive(ProgramState& state);
// The menu loop; returns when the user chooses "6. QUIT.".
void main_menu(ProgramState& state);

// The whole program: start-up, the menu loop, and the termination message
// (after the recovery save of unsaved data) when a run-time error ends it. Returns the exit status
// (0 after QUIT, 1 after a run-time error).
int run_program(ProgramState& state);

}  // namespace taven
