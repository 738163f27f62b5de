// taven-study run: the figures of each line data file given, by name, by
// folder or in a list, on every core, with their results files on request.
#pragma once

#include "study/commands/command_table.h"

namespace taven::study {

CommandRunner set_up_run_command(CLI::App& command);

}  // namespace taven::study
