/*
 * Writes the results file as the run calls back, each reported step handing its figures to the
 * shared print functions. Nothing is computed or kept between calls, so the order of the file is
 * the order of the run's calls. Steps without an override, such as the bundle warning and the
 * probabilities without averages, leave no line.
 */
#include "calculation/results/results_file_writer.h"

#include "calculation/results/run_printing.h"
#include "calculation/results/run_sequence.h"
#include "text/basic_print.h"

namespace taven {

// The height passed in matters only when the stored beta is 0, since any other value is returned
// as it is.
Single ResultsFileWriter::beta_to_use(Single conductor_avg_height) {
  return given_or_guessed_beta(beta_, conductor_avg_height);
}

void ResultsFileWriter::shielding_begins() {
  print_title_line(file_, SHIELDING_TITLE);
}

void ResultsFileWriter::beta_used(Single beta) {
  Print(file_).text(build_.beta_used_text).number(beta).end_line();
}

void ResultsFileWriter::tripout_rate(const UnshieldedLine& u) {
  print_tripout_line(file_, u);
}

void ResultsFileWriter::exposed_conductor(Single conductor, const ConductorExposure& exposure) {
  // The build profile picks the layout; both branches print the same two angles.
  if (build_.free_format_angle_lines) {
    print_free_format_angle_lines(file_, conductor, exposure);
  } else {
    print_angle_lines(file_, conductor, exposure);
  }
  // The separator holds one blank, as do the other spacing lines written here, so it is not an
  // empty line.
  print_text_line(file_, " ");
}

void ResultsFileWriter::hand_calculation() {
  print_text_line(file_, HAND_CALCULATION_LINE);
}

void ResultsFileWriter::backflash_begins() {
  print_title_line(file_, BACKFLASH_TITLE);
}

void ResultsFileWriter::footing_value(Single footing_resistance) {
  print_footing_line(file_, footing_resistance);
}

void ResultsFileWriter::tower_wave(const TowerWave& wave) {
  print_wave_impedance(file_, wave);
}

void ResultsFileWriter::critical_currents(const TowerVoltages& voltages,
                                          const SurgeQuantities& quantities,
                                          const FlashoverVoltages& flashover) {
  print_text_line(file_, " ");
  print_critical_current_table(file_, voltages, quantities, flashover);
}

void ResultsFileWriter::average_critical_currents(const PowerFrequencyScan& scan,
                                                  const PhaseValues& average) {
  print_text_line(file_, " ");
  print_file_probabilities(file_, scan, average);
}

void ResultsFileWriter::final_results_begins() {
  print_title_line(file_, FINAL_RESULTS_TITLE);
}

void ResultsFileWriter::final_results(const FinalFigures& figures) {
  print_result_lines(file_, figures, " ");
}

}  // namespace taven
