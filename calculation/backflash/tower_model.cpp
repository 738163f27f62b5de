/*
 * Turns one footing resistance and the surge quantities into each phase's critical current.
 * tower_wave comes first, and its two impedances enter the 2 µs voltages; the 6 µs voltages need
 * just the shield-wire impedance, the coupling factors and the footing. Both sets are per kA of
 * stroke current, so dividing a flashover voltage by an insulator voltage gives kA. tower_voltages
 * fills one TowerVoltages in that order, and critical_currents must come last because it reads
 * both sets. The wave passed in has to be made from the same quantities and footing resistance,
 * which nothing here checks.
 */
#include "calculation/backflash/tower_model.h"

#include "calculation/backflash/steps.h"
#include "core/run_time_error.h"

namespace taven {

namespace step = backflash_step;

namespace {
// The adjacent-tower correction factor, -4 times 0.85.
constexpr Extended ADJACENT_TOWER_FACTOR = -4 * 0.85L;
}  // namespace

// The intrinsic impedance is the tower in parallel with half the shield-wire impedance, as the
// wires lead away on both sides. With zt = 150, zs = 200 and R = 50 it is 30000 / 500 = 60 ohms,
// and the wave impedance is 100 * 48 / 200 = 24. The wave impedance is zero at R = zt and negative
// above it.
TowerWave tower_wave(const SurgeQuantities& q, Single footing_resistance) {
  const Extended zt = q.tower.surge_impedance;
  const Extended zs = q.sw_impedance;
  const Extended r = footing_resistance;
  TowerWave w;
  w.intrinsic_impedance = store(checked_divide(zt * zs, 2 * zt + zs, step::intrinsic_impedance),
                                step::intrinsic_impedance);
  const Extended sum = 2 * zt + zs;
  const Extended share = checked_divide(2 * zt * zs * zs, sum * sum, step::tower_wave_impedance);
  w.tower_wave_impedance =
      store(checked_divide((zt - r) * share, r + zt, step::tower_wave_impedance),
            step::tower_wave_impedance);
  return w;
}

namespace {

// At 2 µs: the tower top and the footing, corrected for the reflections
// from the adjacent towers of a short span, then each phase's crossarm and
// the voltage across its insulator.
void voltages_at_2us(const SurgeQuantities& q, int phases, Single span_travel_time,
                     const TowerWave& wave, Single footing_resistance, TowerVoltages& v) {
  const Extended zt = q.tower.surge_impedance;
  const Extended zs = q.sw_impedance;
  const Extended tau_t = q.tower.travel_time;
  const Extended r = footing_resistance;
  const Extended zi = wave.intrinsic_impedance;
  const Extended zw = wave.tower_wave_impedance;

  // The product of the reflection terms at the tower top and at the footing. With zt = 150, zs =
  // 200 and R = 50 it is 0.2 * 0.5 = 0.1. Positive impedances and a resistance of zero or more
  // keep it strictly between -1 and 1, so the divisor 1 - ψ used below stays positive.
  v.damping_factor = store(
      checked_divide(checked_divide(2 * zt - zs, 2 * zt + zs, step::damping_factor) * (zt - r),
                     r + zt, step::damping_factor),
      step::damping_factor);
  v.footing_factor =
      store(checked_divide(2 * r, r + zt, step::footing_factor), step::footing_factor);
  const Extended one_less_psi = 1 - ext(v.damping_factor);
  const Extended psi = v.damping_factor;

  // Dividing by 1 - ψ sums the geometric series of repeated tower reflections. Continuing with zi
  // = 60, zw = 24 and a tower time of 0.1 µs, this gives 60 - 0.889 * 24 / 0.9, about 36.3 kV/kA.
  v.uncorrected_tower_top_voltage = store(
      zi - checked_divide((1 - checked_divide(tau_t, one_less_psi, step::tower_top_voltage)) * zw,
                          one_less_psi, step::tower_top_voltage),
      step::tower_top_voltage);
  const Extended vt0 = v.uncorrected_tower_top_voltage;
  // The factor 1 - Ts brings the correction to zero as the travel time nears 1 µs, so there is no
  // jump at the limit. Longer spans keep the field's initial 0. At Ts = 0.9 the example's 36.3 is
  // lowered by about 1.4.
  if (span_travel_time < 1) {
    // Reflections from the adjacent towers return within 2 µs.
    v.span_reflection_correction =
        store((1 - checked_divide(2 * vt0, zs, step::span_reflection_correction)) *
                  checked_divide(ADJACENT_TOWER_FACTOR * vt0 * vt0, zs,
                                 step::span_reflection_correction) *
                  (1 - ext(span_travel_time)),
              step::span_reflection_correction);
  }
  const Extended dv = v.span_reflection_correction;
  v.tower_top_voltage = store(vt0 + dv, step::corrected_tower_top_voltage);
  const Extended vt = v.tower_top_voltage;

  v.uncorrected_footing_voltage = store(
      checked_divide(zi * ext(v.footing_factor) *
                         (1 - checked_divide(tau_t * psi, one_less_psi, step::footing_voltage)),
                     one_less_psi, step::footing_voltage),
      step::footing_voltage);
  const Extended vr0 = v.uncorrected_footing_voltage;
  // Gives the footing a share of the tower-top correction in proportion to its voltage, measured
  // against the corrected tower top. With no correction the footing voltage stays as it was.
  v.footing_voltage = store(vr0 + checked_divide(dv * vr0, vt, step::corrected_footing_voltage),
                            step::corrected_footing_voltage);
  const Extended vr = v.footing_voltage;

  for (int j = 1; j <= phases; ++j) {
    // Interpolates linearly in travel time: a crossarm at the top gets vt, one a full tower time
    // down gets vr. With vt = 34.9, vr = 31.6 and a crossarm 0.02 µs down a 0.1 µs tower, the
    // result is vr plus 0.8 of the difference, about 34.2.
    v.crossarm_voltage[j] =
        store(vr + checked_divide((vt - vr) * (tau_t - q.crossarm_travel_time[j]), tau_t,
                                  step::crossarm_voltage),
              step::crossarm_voltage);
  }
  // Kept apart from the crossarm loop, so a crossarm failure in any phase comes before an
  // insulator failure in an earlier one. The shield wires couple part of the tower-top voltage
  // onto the phase, which relieves the insulator: 34.2 - 0.25 * 34.9 is about 25.5.
  for (int j = 1; j <= phases; ++j) {
    v.insulator_voltage_2us[j] = store(ext(v.crossarm_voltage[j]) - ext(q.coupling_factor[j]) * vt,
                                       step::insulator_voltage_2us);
  }
}

// At 6 µs the footing governs; the correction applies for every span.
void voltages_at_6us(const SurgeQuantities& q, int phases, Single footing_resistance,
                     TowerVoltages& v) {
  const Extended zs = q.sw_impedance;
  const Extended r = footing_resistance;
  // The footing in parallel with half the shield-wire impedance; the tower's own impedance has no
  // part at 6 µs. R = 50 and zs = 200 give 33.3.
  v.footing_voltage_6us = store(checked_divide(r * zs, 2 * r + zs, step::footing_voltage_6us),
                                step::footing_voltage_6us);
  v.footing_share = store(checked_divide(r, 2 * r + zs, step::footing_share), step::footing_share);
  const Extended share = v.footing_share;
  // The share runs from 0 towards one half as the resistance grows, so 1 - 2 share stays positive
  // and the correction never raises the voltage. A share of 1/6 with zs = 200 gives about -12.6.
  v.span_reflection_correction_6us =
      store(ADJACENT_TOWER_FACTOR * zs * share * share * (1 - 2 * share),
            step::span_reflection_correction_6us);
  for (int j = 1; j <= phases; ++j) {
    // Crossarm height does not enter here, so phases differ just by their coupling factor: 0.75 *
    // (33.3 - 12.6) is about 15.6.
    v.insulator_voltage_6us[j] =
        store((1 - ext(q.coupling_factor[j])) *
                  (ext(v.span_reflection_correction_6us) + v.footing_voltage_6us),
              step::insulator_voltage_6us);
  }
}

// Each phase's critical current at 2 and 6 µs; the lower governs, with its
// flashover voltage.
void critical_currents(const FlashoverVoltages& flashover, TowerVoltages& v) {
  const int phases = flashover.phases;
  for (int j = 1; j <= phases; ++j) {
    v.critical_current_2us[j] = store(
        checked_divide(flashover.at_2us[j], v.insulator_voltage_2us[j], step::critical_current_2us),
        step::critical_current_2us);
  }
  for (int j = 1; j <= phases; ++j) {
    v.critical_current_6us[j] = store(
        checked_divide(flashover.at_6us[j], v.insulator_voltage_6us[j], step::critical_current_6us),
        step::critical_current_6us);
    // Current and flashover voltage must come from the same evaluation, because the
    // power-frequency scan weighs the operating voltage against this flashover voltage. With 1640
    // kV over 25.5 and 1170 kV over 15.6 the currents are about 64 and 75 kA, so the 2 µs pair is
    // kept.
    if (v.critical_current_6us[j] > v.critical_current_2us[j]) {
      v.critical_current[j] = v.critical_current_2us[j];
      v.governing_flashover_voltage[j] = flashover.at_2us[j];
    } else {
      v.critical_current[j] = v.critical_current_6us[j];
      v.governing_flashover_voltage[j] = flashover.at_6us[j];
    }
  }
}

}  // namespace

TowerVoltages tower_voltages(const SurgeQuantities& q, const FlashoverVoltages& flashover,
                             Single span_travel_time, const TowerWave& wave,
                             Single footing_resistance) {
  TowerVoltages v;
  voltages_at_2us(q, flashover.phases, span_travel_time, wave, footing_resistance, v);
  voltages_at_6us(q, flashover.phases, footing_resistance, v);
  critical_currents(flashover, v);
  return v;
}

}  // namespace taven
