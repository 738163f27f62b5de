#include "program/calculation_stages/calculation_run.h"

#include "calculation/results/run_sequence.h"
#include "linedata/line_data.h"
#include "program/calculation_stages/screen_stages.h"
#include "program/file_dialogs/data_storage.h"

namespace taven {

namespace {

// The results file is closed by the final results; the run keeps none after.
void end_results_file(ProgramState& state) {
  state.results_file.reset();
  state.writing_results_file = false;
}

}  // namespace

void run_shielding_calculation(ProgramState& state) {
  ScreenStages stages(state);
  run_shielding_sequence(state.line, state.build.formulas, stages, state.rates);
}

void run_backflash_calculation(ProgramState& state) {
  ScreenStages stages(state);
  run_backflash_sequence(state.line, state.build.formulas, stages, state.rates);
}

FinalFigures show_final_results(ProgramState& state) {
  ScreenStages stages(state);
  run_final_sequence(stages, state.rates);
  state.rates.shielding_failure_rate = state.rates.final.shielding_km;
  end_results_file(state);
  return state.rates.final;
}

FinalFigures run_calculation_stages(ProgramState& state) {
  // Converting back only what was converted keeps a data set whose unit
  // flag is neither 1 nor 2 from shrinking by 3.28 with every run.
  const bool converted = state.line.unit_system != METRIC_UNITS;
  if (converted) to_metric_units(state.line);
  ScreenStages stages(state);
  state.rates = run_line_sequence(state.line, state.build.formulas, stages);
  state.rates.shielding_failure_rate = state.rates.final.shielding_km;
  end_results_file(state);
  if (converted) to_english_units(state.line);
  return state.rates.final;
}

void run_calculation(ProgramState& state) {
  // While the run holds the data set in metric units, a recovery save
  // writes it as the user typed it.
  state.line_in_user_units = state.line;
  run_data_storage(state);
  run_calculation_stages(state);
  state.line_in_user_units.reset();
}

}  // namespace taven
