// The results file of a calculation run, written as the run reports its
// steps: by the interactive run beside the screen, and by taven-study
// without any console.
#pragma once

#include "calculation/results/run_observer.h"
#include "core/build_profile.h"
#include "text/output_channel.h"

namespace taven {

class ResultsFileWriter : public RunObserver {
 public:
  // `beta` as typed at the BETA prompt, for a run without the dialogue (0
  // takes the guess).
  ResultsFileWriter(OutputChannel& file, const BuildProfile& build, Single beta = 0)
      : file_(file), build_(build), beta_(beta) {}

  Single beta_to_use(Single conductor_avg_height) override;
  void shielding_begins() override;
  void beta_used(Single beta) override;
  void tripout_rate(const UnshieldedLine& u) override;
  void exposed_conductor(Single conductor, const ConductorExposure& exposure) override;
  void hand_calculation() override;
  void backflash_begins() override;
  void footing_value(Single footing_resistance) override;
  void tower_wave(const TowerWave& wave) override;
  void critical_currents(const TowerVoltages& voltages, const SurgeQuantities& quantities,
                         const FlashoverVoltages& flashover) override;
  void average_critical_currents(const PowerFrequencyScan& scan,
                                 const PhaseValues& average) override;
  void final_results_begins() override;
  void final_results(const FinalFigures& figures) override;

 private:
  OutputChannel& file_;
  const BuildProfile& build_;
  Single beta_;
};

}  // namespace taven
