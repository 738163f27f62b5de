// taven-study footing: from the measured footing resistance of each tower to
// the line's ten footing values and its figures, and the fewest towers to
// treat, worst first, for a target rate.
#pragma once

#include "study/commands/command_table.h"

namespace taven::study {

CommandRunner set_up_footing_command(CLI::App& command);

}  // namespace taven::study
