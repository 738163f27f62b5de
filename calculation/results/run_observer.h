// What a calculation run reports, step by step, to whoever watches it: the
// interactive stages print and wait for keys, the results file writes its
// lines, taven-study keeps only the final figures. Each step's figures are
// reported after they are computed and before the next step starts, so a
// calculation fault leaves the output of every step before it.
#pragma once

#include "calculation/backflash/power_frequency_scan.h"
#include "calculation/backflash/surge_quantities.h"
#include "calculation/backflash/tower_model.h"
#include "calculation/results/final_figures.h"
#include "calculation/shielding/exposed_conductor.h"
#include "calculation/shielding/unshielded_line.h"
#include "core/numbers.h"

namespace taven {

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // The one value a run asks for: the BETA of every exposed conductor, asked
  // before the first is evaluated (its average height gives the guess).
  virtual Single beta_to_use(Single conductor_avg_height) = 0;

  // Shielding stage.
  virtual void shielding_begins() {}
  virtual void beta_used(Single /*beta*/) {}
  virtual void bundle_count_assumed() {}                        // more than 4 subconductors given
  virtual void tripout_rate(const UnshieldedLine& /*line*/) {}  // no shield wires
  virtual void exposed_conductor(Single /*conductor*/, const ConductorExposure& /*exposure*/) {}
  virtual void hand_calculation() {}  // the run's shielding ends here
  virtual void shielding_ends() {}

  // Backflash stage: lines with shield wires report each footing value.
  virtual void backflash_begins() {}
  virtual void footing_value(Single /*footing_resistance*/) {}
  virtual void tower_wave(const TowerWave& /*wave*/) {}
  virtual void critical_currents(const TowerVoltages& /*voltages*/,
                                 const SurgeQuantities& /*quantities*/,
                                 const FlashoverVoltages& /*flashover*/) {}
  virtual void backflash_probabilities(const PowerFrequencyScan& /*scan*/) {}
  virtual void average_critical_currents(const PowerFrequencyScan& /*scan*/,
                                         const PhaseValues& /*average*/) {}
  virtual void backflash_ends() {}  // lines with shield wires only

  // Final results.
  virtual void final_results_begins() {}
  virtual void final_results(const FinalFigures& /*figures*/) {}
};

}  // namespace taven
