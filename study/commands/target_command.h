// taven-study target: where in an interval of one field a printed rate
// crosses a target value.
#pragma once

#include "study/commands/command_table.h"

namespace taven::study {

CommandRunner set_up_target_command(CLI::App& command);

}  // namespace taven::study
