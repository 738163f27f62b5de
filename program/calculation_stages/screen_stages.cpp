/*
 * Turns the steps of a calculation sequence into screen output and, when a results file is open,
 * passes them on to its writer. The run functions build one object per sequence, and the sequence
 * then calls its methods in stage order. A begin method draws a fresh frame, and the matching end
 * method holds the screen until a key is pressed. Not every step goes to both outputs.
 */
#include "program/calculation_stages/screen_stages.h"

#include "calculation/results/run_printing.h"
#include "calculation/results/steps.h"
#include "program/calculation_stages/beta_dialog.h"
#include "program/screen_frame.h"

namespace taven {

// Whether a file is written is settled here for the object's whole life, so the data storage
// dialog has to open the results file before this object is built.
ScreenStages::ScreenStages(ProgramState& state) : state_(state), screen_(state.screen_out) {
  if (state.writing_results_file && state.results_file)
    file_.emplace(*state.results_file, state.build);
}

void ScreenStages::begin_stage(const char* title) {
  state_.screen_title = title;
  draw_screen_frame(state_);
}

Single ScreenStages::beta_to_use(Single conductor_avg_height) {
  // The dialog leaves its answer in the program state, which is why the same value is offered as
  // the current one in the next run.
  hold_beta_dialog(state_, conductor_avg_height);
  return state_.beta;
}

void ScreenStages::shielding_begins() {
  begin_stage(SHIELDING_TITLE);
  if (file_) file_->shielding_begins();
}

void ScreenStages::beta_used(Single beta) {
  if (file_) file_->beta_used(beta);
}

void ScreenStages::bundle_count_assumed() {
  print_text_line(screen_, BUNDLE_WARNING_LINE);
}

void ScreenStages::tripout_rate(const UnshieldedLine& u) {
  print_tripout_line(screen_, u);
  if (file_) {
    file_->tripout_rate(u);
    // This line end goes to the screen, not the file: the screen gets it only in runs that keep a
    // results file.
    screen_.end_line();
  }
}

void ScreenStages::exposed_conductor(Single conductor, const ConductorExposure& exposure) {
  screen_.end_line();
  print_angle_lines(screen_, conductor, exposure);
  if (file_) file_->exposed_conductor(conductor, exposure);
}

void ScreenStages::hand_calculation() {
  print_text_line(screen_, HAND_CALCULATION_LINE);
  if (file_) file_->hand_calculation();
}

void ScreenStages::shielding_ends() {
  screen_.end_line();
  print_text_line(screen_, PRESS_ANY_KEY_LINE);
  state_.console.wait_key();
}

void ScreenStages::backflash_begins() {
  begin_stage(BACKFLASH_TITLE);
  if (file_) file_->backflash_begins();
}

void ScreenStages::footing_value(Single footing_resistance) {
  screen_.end_line();
  print_footing_line(screen_, footing_resistance);
  if (file_) file_->footing_value(footing_resistance);
}

void ScreenStages::tower_wave(const TowerWave& wave) {
  print_wave_impedance(screen_, wave);
  if (file_) file_->tower_wave(wave);
}

void ScreenStages::critical_currents(const TowerVoltages& voltages,
                                     const SurgeQuantities& quantities,
                                     const FlashoverVoltages& flashover) {
  screen_.end_line();
  print_critical_current_table(screen_, voltages, quantities, flashover);
  if (file_) file_->critical_currents(voltages, quantities, flashover);
}

// Screen only; the file receives the scan together with the averages in average_critical_currents.
void ScreenStages::backflash_probabilities(const PowerFrequencyScan& scan) {
  screen_.end_line();
  print_screen_probabilities(screen_, scan);
}

void ScreenStages::average_critical_currents(const PowerFrequencyScan& scan,
                                             const PhaseValues& average) {
  if (file_) file_->average_critical_currents(scan, average);
}

void ScreenStages::backflash_ends() {
  print_text_line(screen_, PRESS_ANY_KEY_LINE);
  state_.console.wait_key();
}

void ScreenStages::final_results_begins() {
  begin_stage(FINAL_RESULTS_TITLE);
  screen_.end_line();
  if (file_) file_->final_results_begins();
}

void ScreenStages::final_results(const FinalFigures& figures) {
  print_result_lines(screen_, figures, "");
  print_text_line(screen_, "HIT ANY KEY FOR MAIN MENU");
  // The wait comes before the file's last entry, so the final figures reach the file only after
  // the key.
  state_.console.wait_key();
  if (file_) {
    file_->final_results(figures);
    // Closes the channel but leaves the pointer set; the caller resets it and clears
    // writing_results_file once the sequence returns.
    state_.results_file->close(results_step::close_results_file);
  }
}

}  // namespace taven
