/*
 * Computes the rates of one line without screen or keyboard, in two passes over a shared
 * LineRates. The shielding pass sets the strokes to the line, the shield wire height, BETA and the
 * shielding failure rate; the backflash pass reads the first two and sums a rate over the footing
 * resistances. A line without shield wires takes a shorter way through both.
 */
#include "results/line_rates.h"

#include "backflash/footing_rate.h"
#include "backflash/power_frequency_scan.h"
#include "backflash/surge_quantities.h"
#include "backflash/tower_model.h"
#include "shell/run_time_error.h"
#include "shielding/exposed_conductor.h"
#include "shielding/shielding_setup.h"
#include "shielding/steps.h"
#include "shielding/unshielded_line.h"

namespace taven {

namespace {

void shielding_rates(const LineData& line, Single beta, const BuildProfile& build,
                     LineRates& rates) {
  if (line.shield_wire_count == 0) {
    const UnshieldedLine u = compute_unshielded_line(line, build);
    rates.unshielded = true;
    rates.strokes_to_line = u.strokes_to_line;
    rates.shielding_failure_rate = u.tripout_rate;
    return;
  }
  const ShieldWireGeometry geometry = shield_wire_geometry(line, build);
  rates.sw_tower_height = geometry.sw_tower_height;
  rates.strokes_to_line = geometry.strokes_to_line;
  const int passes = exposed_conductor_passes(line);
  for (int k = 1; k <= passes; ++k) {
    ExposedConductorInput input = exposed_conductor_input(line, k, geometry);
    // BETA is settled at the first conductor and kept for the rest. A typed 0 takes the guess from
    // that conductor's average height; a typed 12 is used as it is for each conductor.
    if (k == 1) rates.beta = beta == 0 ? beta_guess(input.conductor_avg_height) : beta;
    input.beta = rates.beta;
    const ConductorExposure exposure = evaluate_exposed_conductor(input, line, build);
    // An untreated conductor ends the loop, and the contributions added so far stay in the rate.
    if (!exposure.treated) {
      rates.hand_calculation = true;
      return;
    }
    rates.shielding_failure_rate =
        store(static_cast<Extended>(rates.shielding_failure_rate) + exposure.contribution,
              shielding_step::shielding_failure_rate);
  }
}

void backflash_rate(const LineData& line, const BuildProfile& build, LineRates& rates) {
  const Single travel_time = span_travel_time(line);
  // Without shield wires the backflash rate keeps its initial value and the whole tripout rate
  // stands under shielding.
  if (line.shield_wire_count == 0) return;
  const FlashoverVoltages flashover = flashover_voltages(line, travel_time, build);
  const SurgeQuantities q = surge_quantities(line, rates.sw_tower_height, flashover);
  PowerFrequencyScanner scanner(line, flashover.phases, build);
  // The footing percentiles are read from index 1, not 0.
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    const Single footing_resistance = line.footing_percentile[k];
    const TowerWave wave = tower_wave(q, footing_resistance);
    const TowerVoltages v = tower_voltages(q, flashover, travel_time, wave, footing_resistance);
    const PowerFrequencyScan scan = scanner.scan(v.critical_current, v.governing_flashover_voltage);
    const PhaseValues average =
        scanner.average_critical_currents(scan, v.critical_current, v.governing_flashover_voltage);
    const FootingRate rate = footing_value_rate(flashover.phases, scan.backflash_probability,
                                                average, rates.strokes_to_line);
    rates.backflash_rate = add_footing_value_rate(rates.backflash_rate, rate.rate);
  }
}

}  // namespace

LineRates compute_line_rates(const LineData& line, Single beta, const BuildProfile& build) {
  LineRates rates;
  // This must run before backflash_rate, which uses the sw_tower_height and strokes_to_line set
  // here.
  shielding_rates(line, beta, build, rates);
  backflash_rate(line, build, rates);
  rates.final = final_figures(rates.backflash_rate, rates.shielding_failure_rate);
  return rates;
}

}  // namespace taven
