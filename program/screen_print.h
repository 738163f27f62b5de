// The print-screen key: a copy of the screen as it is shown, appended to the
// printer.
#pragma once

#include <filesystem>

#include "console/virtual_screen.h"
#include "program/program_state.h"

namespace taven {

// Appends the 25 rows of 80 characters to the printer file, each row ended
// by carriage return and line feed (a NUL cell, shown blank, prints as a
// blank). False when the printer cannot be opened or written.
bool print_screen_copy(const std::filesystem::path& start_directory, const VirtualScreen& screen);

// Makes the console's print-screen key print to the printer of this run.
void install_screen_printer(ProgramState& state);

}  // namespace taven
