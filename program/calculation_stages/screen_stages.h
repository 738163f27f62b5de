// The interactive stages of a calculation run as the observer of its
// sequence: each step printed on the screen, the key waits, the BETA dialog,
// and the same steps written to the results file when one is open.
#pragma once

#include <optional>

#include "calculation/results/results_file_writer.h"
#include "calculation/results/run_observer.h"
#include "program/program_state.h"

namespace taven {

class ScreenStages : public RunObserver {
 public:
  explicit ScreenStages(ProgramState& state);

  Single beta_to_use(Single conductor_avg_height) override;
  void shielding_begins() override;
  void beta_used(Single beta) override;
  void bundle_count_assumed() override;
  void tripout_rate(const UnshieldedLine& u) override;
  void exposed_conductor(Single conductor, const ConductorExposure& exposure) override;
  void hand_calculation() override;
  void shielding_ends() override;
  void backflash_begins() override;
  void footing_value(Single footing_resistance) override;
  void tower_wave(const TowerWave& wave) override;
  void critical_currents(const TowerVoltages& voltages, const SurgeQuantities& quantities,
                         const FlashoverVoltages& flashover) override;
  void backflash_probabilities(const PowerFrequencyScan& scan) override;
  void average_critical_currents(const PowerFrequencyScan& scan,
                                 const PhaseValues& average) override;
  void backflash_ends() override;
  void final_results_begins() override;
  // Waits for a key, then ends and closes the results file.
  void final_results(const FinalFigures& figures) override;

 private:
  void begin_stage(const char* title);

  ProgramState& state_;
  OutputChannel& screen_;
  std::optional<ResultsFileWriter> file_;  // when the run keeps a results file
};

}  // namespace taven
