// Menu choice 5: the whole calculation run, and its stages one by one.
#pragma once

#include "calculation/results/final_figures.h"
#include "program/program_state.h"

namespace taven {

// The data storage dialog, then the stages on the current data.
void run_calculation(ProgramState& state);

// The run after the data storage dialog: to metric units when unit_system is
// not metric, the shielding, backflash and final results stages (writing the
// results file when one is open), and back to the user's units exactly when
// the data was converted. Returns the figures of the final results.
FinalFigures run_calculation_stages(ProgramState& state);

// The shielding stage: sets strokes_to_line, sw_tower_height (lines with
// shield wires) and shielding_failure_rate; holds the BETA dialog; ends with
// a key wait.
void run_shielding_calculation(ProgramState& state);

// The backflash stage: reads strokes_to_line and sw_tower_height; sets
// backflash_rate (0 for a line without shield wires, which shows only the
// frame and has no key wait).
void run_backflash_calculation(ProgramState& state);

// The final results: cuts shielding_failure_rate to hundredths; waits for a
// key; closes the results file and sets writing_results_file to false. Returns the
// figures shown.
FinalFigures show_final_results(ProgramState& state);

}  // namespace taven
