// Menu choice 5: the whole calculation run.
#pragma once

#include "results/final_figures.h"
#include "shell/program_state.h"

namespace taven {

// The data storage dialog, then the stages on the current data.
void run_calculation(ProgramState& state);

// The run after the data storage dialog: to metric units when unit_system is
// not 2, the shielding, backflash and final results stages (writing the
// results file when one is open), and back to the user's units exactly when
// the data was converted. Returns the figures of the final results.
FinalFigures run_calculation_stages(ProgramState& state);

}  // namespace taven
