#include "results/calculation_run.h"

#include "backflash/backflash_stage.h"
#include "files/data_storage.h"
#include "linedata/line_data.h"
#include "results/final_results_stage.h"
#include "shielding/shielding_stage.h"

namespace taven {

FinalFigures run_calculation_stages(ProgramState& state) {
  // Converting back only what was converted keeps a data set whose unit
  // flag is neither 1 nor 2 from shrinking by 3.28 with every run.
  const bool converted = state.line.unit_system != 2;
  if (converted) to_metric_units(state.line);
  run_shielding_calculation(state);
  run_backflash_calculation(state);
  const FinalFigures figures = show_final_results(state);
  if (converted) to_english_units(state.line);
  return figures;
}

void run_calculation(ProgramState& state) {
  // While the run holds the data set in metric units, a recovery save
  // writes it as the user typed it.
  state.line_in_user_units = state.line;
  if (run_data_storage(state)) run_calculation_stages(state);
  state.line_in_user_units.reset();
}

}  // namespace taven
