// The data storage dialog in front of every calculation run: optional save of
// the line data (in the user's units), optional results file.
#pragma once

#include "shell/program_state.h"

namespace taven {

// " D A T A   S T O R A G E ": the two questions; a yes to the first saves
// the data set through the write dialog, a yes to the second opens the
// results file. Converts no units.
void run_data_storage(ProgramState& state);

// output_to_file = 1, full_path = data drive + ":" + file_name, and the file
// created (an existing one replaced) as state.results_file.
void open_results_file(ProgramState& state);

}  // namespace taven
