/*
 * Takes one line through shielding, backflash and final results and gathers what each stage finds
 * in one shared RunFigures. The order matters: backflash reads the shield-wire height and the
 * strokes to the line that shielding leaves there, and the final figures read both rates. The
 * observer follows along and hands back a single value, BETA, which the exposed conductors then
 * share.
 */
#include "calculation/results/run_sequence.h"

#include <optional>

#include "calculation/backflash/footing_rate.h"
#include "calculation/shielding/shielding_setup.h"
#include "calculation/shielding/steps.h"
#include "core/run_time_error.h"
#include "linedata/table_bounds.h"

namespace taven {

namespace {

void unshielded_sequence(const LineData& line, const FormulaSwitches& formulas,
                         RunObserver& observer, RunFigures& rates) {
  const UnshieldedLine u = compute_unshielded_line(line, formulas);
  if (u.bundle_count_assumed) observer.bundle_count_assumed();
  rates.unshielded = true;
  rates.strokes_to_line = u.strokes_to_line;
  rates.shielding_failure_rate = u.tripout_rate;
  observer.tripout_rate(u);
}

void exposed_conductors_sequence(const LineData& line, const FormulaSwitches& formulas,
                                 RunObserver& observer, RunFigures& rates) {
  const ShieldWireGeometry geometry = shield_wire_geometry(line, formulas);
  rates.sw_tower_height = geometry.sw_tower_height;
  rates.strokes_to_line = geometry.strokes_to_line;
  rates.shielding_failure_rate = 0;
  // A count past the list's capacity fails when the extra entry is taken.
  const int passes = rows_to_one_past_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= passes; ++k) {
    ExposedConductorInput input = exposed_conductor_input(line, k, geometry);
    // BETA is settled once, from the first conductor's average height, and kept for the whole
    // line, even where another conductor's height would give a different guess.
    if (k == 1) {
      rates.beta = observer.beta_to_use(input.conductor_avg_height);
      observer.beta_used(rates.beta);
    }
    input.beta = rates.beta;
    const ConductorExposure exposure = evaluate_exposed_conductor(input, line, formulas);
    if (exposure.bundle_count_assumed) observer.bundle_count_assumed();
    // The first conductor that cannot be treated ends the loop: later ones are not evaluated and
    // the rate holds just the shares added so far. The run still goes on to the backflash stage.
    if (!exposure.treated) {
      rates.hand_calculation = true;
      observer.hand_calculation();
      return;
    }
    rates.shielding_failure_rate =
        store(static_cast<Extended>(rates.shielding_failure_rate) + exposure.contribution,
              shielding_step::shielding_failure_rate);
    observer.exposed_conductor(line.exposed_phase[k], exposure);
  }
}

}  // namespace

void run_shielding_sequence(const LineData& line, const FormulaSwitches& formulas,
                            RunObserver& observer, RunFigures& rates) {
  observer.shielding_begins();
  if (line.shield_wire_count == 0) {
    unshielded_sequence(line, formulas, observer, rates);
  } else {
    exposed_conductors_sequence(line, formulas, observer, rates);
  }
  observer.shielding_ends();
}

void run_backflash_sequence(const LineData& line, const FormulaSwitches& formulas,
                            RunObserver& observer, RunFigures& rates) {
  // Computed ahead of backflash_begins and of the shield-wire test, so an error raised here comes
  // before the stage is announced, and on a line without shield wires too.
  const Single travel_time = span_travel_time(line);
  observer.backflash_begins();
  rates.backflash_rate = 0;
  if (line.shield_wire_count == 0) return;

  const FlashoverVoltages flashover = flashover_voltages(line, travel_time, formulas);
  PowerFrequencyScanner scanner(line, flashover.phases, formulas);
  // Filled inside the loop, not before it, so that an error in surge_quantities comes after the
  // first footing value has been reported.
  std::optional<SurgeQuantities> quantities;
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    const Single footing_resistance = line.footing_percentile[k];
    observer.footing_value(footing_resistance);
    // The same for every footing value: computed on the first.
    if (!quantities) quantities = surge_quantities(line, rates.sw_tower_height, flashover);
    const SurgeQuantities& q = *quantities;

    const TowerWave wave = tower_wave(q, footing_resistance);
    observer.tower_wave(wave);
    const TowerVoltages v = tower_voltages(q, flashover, travel_time, wave, footing_resistance);
    observer.critical_currents(v, q, flashover);

    const PowerFrequencyScan scan = scanner.scan(v.critical_current, v.governing_flashover_voltage);
    observer.backflash_probabilities(scan);
    const PhaseValues average =
        scanner.average_critical_currents(scan, v.critical_current, v.governing_flashover_voltage);
    observer.average_critical_currents(scan, average);

    // Needs strokes_to_line from the shielding stage; with that left at its initial 0 the rate
    // would not reflect the line's exposure to strokes.
    const FootingRate rate = footing_value_rate(flashover.phases, scan.backflash_probability,
                                                average, rates.strokes_to_line);
    rates.backflash_rate = add_footing_value_rate(rates.backflash_rate, rate.rate);
  }
  observer.backflash_ends();
}

void run_final_sequence(RunObserver& observer, RunFigures& rates) {
  observer.final_results_begins();
  rates.final = final_figures(rates.backflash_rate, rates.shielding_failure_rate);
  observer.final_results(rates.final);
}

// An error in any stage leaves by exception, so the caller gets either complete figures or none;
// partial results reach it through the observer alone.
RunFigures run_line_sequence(const LineData& line, const FormulaSwitches& formulas,
                             RunObserver& observer) {
  RunFigures rates;
  run_shielding_sequence(line, formulas, observer, rates);
  run_backflash_sequence(line, formulas, observer, rates);
  run_final_sequence(observer, rates);
  return rates;
}

// Exactly 0 asks for the guess; any other value, even a negative one, is passed on unchanged. With
// 0 and a height of 30 m the result is 22 / 30, about 0.73.
Single given_or_guessed_beta(Single given, Single conductor_avg_height) {
  return given == 0 ? beta_guess(conductor_avg_height) : given;
}

}  // namespace taven
