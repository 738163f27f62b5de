// taven-study route: a line of many sections, each computed from its line
// data file with its own length, lightning level and measured footing; the
// route's flashovers a year, its length-weighted rates, the sections ranked
// by their share, and the fewest towers to treat over the route for a target.
#pragma once

#include "study/commands/command_table.h"

namespace taven::study {

CommandRunner set_up_route_command(CLI::App& command);

}  // namespace taven::study
