// taven-study sweep: one line computed with one field varied over a range,
// or two fields over a grid; rows as they are done, a plot on request.
#pragma once

#include "study/commands/command_table.h"

namespace taven::study {

CommandRunner set_up_sweep_command(CLI::App& command);

}  // namespace taven::study
