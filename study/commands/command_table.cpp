/*
 * Ties each command name to its help line and its set-up function in one constant table, which
 * study_commands hands out as a span. A new command needs its header included and a row here.
 */
#include "study/commands/command_table.h"

#include "study/commands/footing_command.h"
#include "study/commands/route_command.h"
#include "study/commands/run_command.h"
#include "study/commands/sensitivity_command.h"
#include "study/commands/sweep_command.h"
#include "study/commands/target_command.h"

namespace taven::study {

namespace {

// The rows fill name, summary and set_up by position, so they must keep the field order of
// StudyCommand.
const StudyCommand STUDY_COMMANDS[] = {
    {"run", "compute each line data file", set_up_run_command},
    {"sweep", "compute one line with one field varied, or two fields over a grid",
     set_up_sweep_command},
    {"target", "find where in an interval of one field a printed rate crosses a target value",
     set_up_target_command},
    {"sensitivity",
     "rank the fields of a line by their effect on the total, each moved down and up by a share",
     set_up_sensitivity_command},
    {"footing",
     "derive a line's ten footing values from the measured footing of its towers, and the fewest "
     "towers to treat for a target rate",
     set_up_footing_command},
    {"route",
     "add up a line of many sections: their flashovers a year, their shares, and where treating "
     "towers pays most",
     set_up_route_command},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const StudyCommand> study_commands() {
  return STUDY_COMMANDS;
}

}  // namespace taven::study
