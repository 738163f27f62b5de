// The data storage dialog in front of every calculation run: optional save of
// the line data (in the user's units), optional results file.
#pragma once

#include <filesystem>

#include "program/program_state.h"

namespace taven {

// " D A T A   S T O R A G E ": the two questions; a yes (exactly Y or y, or
// Enter alone on the default Y) to the first saves the data set through the
// write dialog, a yes to the second opens the results file. A save or a
// results file that fails gives its message and the name question again.
// Esc at any name prompt answers its question no, and the dialog goes on as
// after N. A results file that replaces the line data file just saved says
// so, and the data count as saved in no file (a termination rescues them).
// Converts no units.
void run_data_storage(ProgramState& state);

// writing_results_file = true, full_path = data drive + ":" + file_name, and the file
// created (an existing one emptied) as state.results_file. Returns the file.
// Raises the run-time error of the name or the creation.
std::filesystem::path open_results_file(ProgramState& state);

}  // namespace taven
