// taven-study sensitivity: the fields of a line ranked by their effect on
// the total, each moved down and up by a share; a tornado chart on request.
#pragma once

#include "study/commands/command_table.h"

namespace taven::study {

CommandRunner set_up_sensitivity_command(CLI::App& command);

}  // namespace taven::study
