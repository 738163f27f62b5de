#include "program/calculation_stages/calculation_run.h"

#include "calculation/results/run_sequence.h"
#include "linedata/line_data.h"
#include "program/calculation_stages/screen_stages.h"
#include "program/file_dialogs/data_storage.h"

namespace taven {

namespace {

// The figures a stage hands on, kept in the program state.
LineRates handed_figures(const ProgramState& state) {
  LineRates rates;
  rates.beta = state.beta;
  rates.strokes_to_line = state.strokes_to_line;
  rates.sw_tower_height = state.sw_tower_height;
  rates.shielding_failure_rate = state.shielding_failure_rate;
  rates.backflash_rate = state.backflash_rate;
  return rates;
}

void keep_figures(ProgramState& state, const LineRates& rates) {
  state.strokes_to_line = rates.strokes_to_line;
  state.sw_tower_height = rates.sw_tower_height;
  state.shielding_failure_rate = rates.shielding_failure_rate;
  state.backflash_rate = rates.backflash_rate;
}

// The results file is closed by the final results; the run keeps none after.
void end_results_file(ProgramState& state) {
  state.results_file.reset();
  state.output_to_file = 0;
}

}  // namespace

void run_shielding_calculation(ProgramState& state) {
  ScreenStages stages(state);
  LineRates rates = handed_figures(state);
  run_shielding_sequence(state.line, state.build.formulas, stages, rates);
  keep_figures(state, rates);
}

void run_backflash_calculation(ProgramState& state) {
  ScreenStages stages(state);
  LineRates rates = handed_figures(state);
  run_backflash_sequence(state.line, state.build.formulas, stages, rates);
  keep_figures(state, rates);
}

FinalFigures show_final_results(ProgramState& state) {
  ScreenStages stages(state);
  LineRates rates = handed_figures(state);
  run_final_sequence(stages, rates);
  state.shielding_failure_rate = rates.final.shielding_km;
  end_results_file(state);
  return rates.final;
}

FinalFigures run_calculation_stages(ProgramState& state) {
  // Converting back only what was converted keeps a data set whose unit
  // flag is neither 1 nor 2 from shrinking by 3.28 with every run.
  const bool converted = state.line.unit_system != METRIC_UNITS;
  if (converted) to_metric_units(state.line);
  ScreenStages stages(state);
  const LineRates rates = run_line_sequence(state.line, state.build.formulas, stages);
  keep_figures(state, rates);
  state.shielding_failure_rate = rates.final.shielding_km;
  end_results_file(state);
  if (converted) to_english_units(state.line);
  return rates.final;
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
