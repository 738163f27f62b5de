// The last stage of a calculation run: the backflashover, shielding failure
// and total flashover rates on the screen and at the end of the results
// file, which is then closed.
#pragma once

#include "results/final_figures.h"
#include "shell/program_state.h"

namespace taven {

// Cuts shielding_failure_rate to hundredths; waits for a key; closes the
// results file and sets output_to_file to 0. Returns the figures shown.
FinalFigures show_final_results(ProgramState& state);

inline constexpr const char* FINAL_RESULTS_TITLE = " F I N A L   R E S U L T S ";

}  // namespace taven
