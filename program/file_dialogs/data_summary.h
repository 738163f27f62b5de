// The data review (after a load) and the summary on the screen or printer.
#pragma once

#include "program/program_state.h"

namespace taven {

// " D A T A   R E V I E W ": the report on the screen, then a key.
void show_data_review(ProgramState& state);
// " S U M M A R Y   O F   D A T A ": asks for the destination, 1 the screen
// (the data review), 2 the printer; a printer failure brings the question
// back.
void show_data_summary(ProgramState& state);

// The report lines and the footing-resistance table on the open report
// channel; the layout of the table follows report_device.
void print_data_report(ProgramState& state, OutputChannel& out);

}  // namespace taven
