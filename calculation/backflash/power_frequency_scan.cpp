#include "calculation/backflash/power_frequency_scan.h"

#include <emmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "calculation/backflash/steps.h"
#include "core/extended_trig.h"
#include "core/run_time_error.h"

namespace taven {

namespace step = backflash_step;

namespace {

// Crest phase-to-ground voltage per kV of line-to-line rms voltage.
const Extended CREST_FACTOR = std::sqrt(2.0L / 3);

// Below this magnitude whole turns of 360 degrees are added or taken off
// exactly in single precision; beyond it the angle cannot be brought into
// one turn reliably.
constexpr Single LARGEST_TURNING_ANGLE = 134217728.0f;  // 2^27

// The running minimum of each sample starts at 2000 kA.
constexpr Single SCAN_CEILING = 2000;

// The operating voltage's share of the governing flashover voltage at
// constant (DC) voltage.
Extended dc_voltage_share(const LineData& line, int j, Single governing_flashover_voltage,
                          int step) {
  return checked_divide(
      ext(line.phase_voltage[j]) * std::cos(ext(line.phase_angle[j]) * PI_APPROX / 180),
      governing_flashover_voltage, step);
}

}  // namespace

const std::array<Single, SCAN_SAMPLES + 1>& scan_sine_table() {
  static const std::array<Single, SCAN_SAMPLES + 1> table = [] {
    std::array<Single, SCAN_SAMPLES + 1> t{};
    for (int k = 1; k <= SCAN_SAMPLES; ++k)
      t[k] = static_cast<Single>(std::sin(ext(PI_APPROX) * (10 * k - 5) / 180));
    return t;
  }();
  return table;
}

bool scanned_as_dc(const LineData& line, int phase, const FormulaSwitches& formulas) {
  return !formulas.all_phases_ac_in_scan && line.phase_kind[phase] == "DC";
}

Single instantaneous_angle(Single phase_angle, Single sample_angle) {
  Single theta = store(ext(phase_angle) + sample_angle, step::instantaneous_angle);
  if (!(std::fabs(theta) < LARGEST_TURNING_ANGLE))
    raise_error(step::instantaneous_angle, error_code::illegal_function_call);
  // Many turns at once (exact at this size), the last ones one by one.
  if (theta < -720) {
    const Extended turns = std::floor(-ext(theta) / 360) - 1;
    theta = static_cast<Single>(ext(theta) + 360 * turns);
  } else if (theta > 720) {
    const Extended turns = std::floor(ext(theta) / 360) - 1;
    theta = static_cast<Single>(ext(theta) - 360 * turns);
  }
  while (theta < 0) theta = static_cast<Single>(ext(theta) + 360);
  while (theta > 360) theta = static_cast<Single>(ext(theta) - 360);
  return theta;
}

namespace {

// (1 - share) Ic, the critical current less the operating voltage's part.
Single adjusted_by_share(Extended share, Single critical_current, int step) {
  return store((1 - share) * critical_current, step);
}

int adjusted_step(bool dc) {
  return dc ? step::adjusted_critical_current_dc : step::adjusted_critical_current_ac;
}

// The share of the governing flashover voltage that the operating voltage
// takes at one sample: s sqrt(2/3) V / Gv for an alternating voltage, the
// constant V cos(angle) / Gv for a DC phase.
Extended operating_voltage_share(const LineData& line, int j, bool dc, Single sine,
                                 Single governing_flashover_voltage) {
  if (dc) {
    return dc_voltage_share(line, j, governing_flashover_voltage,
                            step::adjusted_critical_current_dc);
  }
  return checked_divide(ext(sine) * CREST_FACTOR * line.phase_voltage[j],
                        governing_flashover_voltage, step::adjusted_critical_current_ac);
}

// The sine table entry of phase j's instantaneous angle at a sample.
Single sample_sine(const LineData& line, int j, int sample) {
  const auto sample_angle = static_cast<Single>(10 * sample - 5);
  const Single theta = instantaneous_angle(line.phase_angle[j], sample_angle);
  // floor(theta / 10 + 1/2) for theta in 0 .. 360: the quotient is a whole
  // number and a half exactly when theta is an odd multiple of 5 (exact in
  // either precision); otherwise it lies at least 2^-25 from one, far beyond
  // the rounding of a double, so the double gives the index the extended
  // quotient gives, without the x87 rounding-mode switches of floorl.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): the floor above, of a value from 0.5 up
  const auto k = static_cast<int>(static_cast<double>(theta) / 10 + 0.5);
  return scan_sine_table()[k];
}

// Out of line: each limit's cosine is taken once per scanner.
[[gnu::noinline]] Extended limit_cosine(Single limit_radians) {
  return cos_radians(ext(limit_radians));
}

}  // namespace

Single adjusted_critical_current(const LineData& line, int j, bool dc, Single sine,
                                 Single critical_current, Single governing_flashover_voltage) {
  return adjusted_by_share(operating_voltage_share(line, j, dc, sine, governing_flashover_voltage),
                           critical_current, adjusted_step(dc));
}

PowerFrequencyScanner::PowerFrequencyScanner(const LineData& line, int phases,
                                             const FormulaSwitches& formulas)
    : line_(line), phases_(phases) {
  for (int j = 1; j <= phases_; ++j) {
    dc_[j] = scanned_as_dc(line, j, formulas);
    shares_[j][0].used = false;
    shares_[j][1].used = false;
    limit_cosine_known_[j] = 0;
  }
}

PowerFrequencyScanner::VoltageShares& PowerFrequencyScanner::shares_for(
    int j, Single governing_flashover_voltage) {
  auto& slots = shares_[j];
  for (VoltageShares& slot : slots) {
    if (slot.used && slot.flashover_voltage == governing_flashover_voltage) return slot;
  }
  VoltageShares* free_slot = slots[0].used ? &slots[1] : slots.data();
  free_slot->used = true;
  free_slot->complete = false;
  free_slot->dc_share_known = false;
  free_slot->flashover_voltage = governing_flashover_voltage;
  return *free_slot;
}

Extended PowerFrequencyScanner::remaining_share(int j, int sample, VoltageShares& shares) {
  // Every phase's instantaneous angle is taken, DC phases included.
  const Single sine = sample_sine(line_, j, sample);
  Extended share;
  if (dc_[j] && shares.dc_share_known) {
    share = shares.dc_share;
  } else {
    share = operating_voltage_share(line_, j, dc_[j], sine, shares.flashover_voltage);
    if (dc_[j]) {
      shares.dc_share = share;
      shares.dc_share_known = true;
    }
  }
  Extended& remaining = shares.remaining[sample];
  remaining = 1 - share;
  return remaining;
}

bool PowerFrequencyScanner::fill_shares(int j, VoltageShares& shares) {
  // Within these bounds no share of any sample can fault (the angle stays
  // far inside the turning range, the divisor is not zero), so evaluating
  // them all now, in any order, gives what the scan would evaluate sample by
  // sample.
  constexpr Single ANGLE_WITHOUT_FAULT = 67108864.0f;  // 2^26
  if (shares.flashover_voltage == 0 || !(std::fabs(line_.phase_angle[j]) < ANGLE_WITHOUT_FAULT))
    return false;
  if (dc_[j]) {
    const Extended share = operating_voltage_share(line_, j, true, 0, shares.flashover_voltage);
    shares.dc_share = share;
    shares.dc_share_known = true;
    for (int sample = 1; sample <= SCAN_SAMPLES; ++sample) shares.remaining[sample] = 1 - share;
  } else {
    const std::array<Single, SCAN_SAMPLES + 1>& sines = sample_sines(j);
    for (int sample = 1; sample <= SCAN_SAMPLES; ++sample) {
      const Extended share =
          operating_voltage_share(line_, j, false, sines[sample], shares.flashover_voltage);
      shares.remaining[sample] = 1 - share;
    }
  }
  shares.complete = true;
  return true;
}

const std::array<Single, SCAN_SAMPLES + 1>& PowerFrequencyScanner::sample_sines(int j) {
  std::array<Single, SCAN_SAMPLES + 1>& sines = sample_sines_[j];
  if (!sample_sines_known_[j]) {
    for (int sample = 1; sample <= SCAN_SAMPLES; ++sample)
      sines[sample] = sample_sine(line_, j, sample);
    sample_sines_known_[j] = true;
  }
  return sines;
}

bool PowerFrequencyScanner::worst_phases_from_complete_shares(
    const std::array<VoltageShares*, MAX_PHASES + 1>& phase_shares,
    const PhaseValues& critical_current, std::array<int, SCAN_SAMPLES + 1>& worst_phase) const {
  // Each product rounded to a single; store() gives that single exactly when
  // it is finite, and faults otherwise. Entry s - 1 holds sample s.
  alignas(16) std::array<std::array<Single, SCAN_SAMPLES>, MAX_PHASES + 1> adjusted;
  for (int j = 1; j <= phases_; ++j) {
    const Extended* remaining = phase_shares[j]->remaining.data() + 1;
    const Extended current = critical_current[j];
    Single* row = adjusted[j].data();
    for (int s = 0; s < SCAN_SAMPLES; ++s) row[s] = static_cast<Single>(remaining[s] * current);
  }
  // Phase by phase, four samples at a time: the running minimum of each
  // sample, an equal value of a later phase taking the sample (minimum >=
  // value). An equal value leaves the minimum's value as it was (+0 and -0
  // compare equal), so it is the lesser of the two.
  alignas(16) std::array<int, SCAN_SAMPLES> worst;
  constexpr int QUADS = SCAN_SAMPLES / 4;
  __m128 minimum[QUADS];
  __m128i worst_lanes[QUADS];
  for (int q = 0; q < QUADS; ++q) {
    minimum[q] = _mm_set1_ps(SCAN_CEILING);
    worst_lanes[q] = _mm_setzero_si128();
  }
  const __m128 magnitude_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 largest = _mm_set1_ps(FLT_MAX);
  __m128 in_range = _mm_castsi128_ps(_mm_set1_epi32(-1));
  for (int j = 1; j <= phases_; ++j) {
    const Single* row = adjusted[j].data();
    const __m128i phase = _mm_set1_epi32(j);
    for (int q = 0; q < QUADS; ++q) {
      const __m128 value = _mm_load_ps(row + std::ptrdiff_t{4} * q);
      // False for a value beyond the single range and for one not a number.
      in_range = _mm_and_ps(in_range, _mm_cmple_ps(_mm_and_ps(value, magnitude_mask), largest));
      const __m128i takes = _mm_castps_si128(_mm_cmpge_ps(minimum[q], value));
      minimum[q] = _mm_min_ps(minimum[q], value);
      worst_lanes[q] =
          _mm_or_si128(_mm_and_si128(takes, phase), _mm_andnot_si128(takes, worst_lanes[q]));
    }
  }
  for (int q = 0; q < QUADS; ++q)
    _mm_store_si128(reinterpret_cast<__m128i*>(worst.data() + std::ptrdiff_t{4} * q),
                    worst_lanes[q]);
  const bool out_of_range = _mm_movemask_ps(in_range) != 0xf;
  // A value that would fault leaves the table to the sample-by-sample scan,
  // which raises the fault of the first one in its order.
  if (out_of_range) return false;
  for (int s = 0; s < SCAN_SAMPLES; ++s) {
    int w = worst[s];
    if (w == 0) {
      // Every phase above 2000 kA: the lowest of them takes the sample.
      for (int j = 1; j <= phases_; ++j) {
        if (w == 0 || adjusted[w][s] >= adjusted[j][s]) w = j;
      }
    }
    worst_phase[s + 1] = w;
  }
  return true;
}

void PowerFrequencyScanner::worst_phases_sample_by_sample(
    const std::array<VoltageShares*, MAX_PHASES + 1>& phase_shares,
    const PhaseValues& critical_current, std::array<int, SCAN_SAMPLES + 1>& worst_phase) {
  for (int sample = 1; sample <= SCAN_SAMPLES; ++sample) {
    Single minimum = SCAN_CEILING;
    int worst = 0;
    PhaseValues adjusted;
    for (int j = 1; j <= phases_; ++j) {
      VoltageShares& shares = *phase_shares[j];
      const Extended remaining =
          shares.complete ? shares.remaining[sample] : remaining_share(j, sample, shares);
      adjusted[j] = store(remaining * critical_current[j], adjusted_step(dc_[j]));
      // An equal value of a later phase takes the sample.
      if (minimum >= adjusted[j]) {
        minimum = adjusted[j];
        worst = j;
      }
    }
    if (worst == 0) {
      // Every phase above 2000 kA: the lowest of them takes the sample.
      for (int j = 1; j <= phases_; ++j) {
        if (worst == 0 || adjusted[worst] >= adjusted[j]) worst = j;
      }
    }
    worst_phase[sample] = worst;
  }
}

PowerFrequencyScan PowerFrequencyScanner::scan(const PhaseValues& critical_current,
                                               const PhaseValues& governing_flashover_voltage) {
  PowerFrequencyScan scan;
  scan.phases = phases_;
  std::array<VoltageShares*, MAX_PHASES + 1> phase_shares{};
  bool complete = true;
  for (int j = 1; j <= phases_; ++j) {
    VoltageShares& shares = shares_for(j, governing_flashover_voltage[j]);
    phase_shares[j] = &shares;
    complete &= shares.complete || fill_shares(j, shares);
  }
  if (!complete ||
      !worst_phases_from_complete_shares(phase_shares, critical_current, scan.worst_phase))
    worst_phases_sample_by_sample(phase_shares, critical_current, scan.worst_phase);
  // Every sample of each phase's shares has now been evaluated (a fault
  // would have ended the run).
  for (int j = 1; j <= phases_; ++j) phase_shares[j]->complete = true;

  int previous = 0;
  for (int sample = 1; sample <= SCAN_SAMPLES; ++sample) {
    const int worst = scan.worst_phase[sample];
    if (worst == 0) continue;  // a line without phases
    const auto sample_start = static_cast<Single>(10 * sample - 10);
    ++scan.sample_count[worst];
    if (worst != previous) {
      if (previous != 0) {
        PhaseRuns& ending = scan.runs[previous];
        ending.runs[ending.count - 1].end_angle = sample_start;
      }
      PhaseRuns& starting = scan.runs[worst];
      starting.runs[starting.count].start_angle = sample_start;
      ++starting.count;
      previous = worst;
    }
  }
  if (previous != 0) {
    PhaseRuns& last = scan.runs[previous];
    last.runs[last.count - 1].end_angle = 360;
  }
  for (int j = 1; j <= phases_; ++j) {
    scan.backflash_probability[j] =
        store(ext(100) * scan.sample_count[j] / SCAN_SAMPLES, step::backflash_probability);
  }
  return scan;
}

Extended PowerFrequencyScanner::run_limit_cosine(int j, Single limit_degrees,
                                                 Single limit_radians) {
  const int index = static_cast<int>(limit_degrees) / 10;
  Extended& cosine = limit_cosines_[j][index];
  const std::uint64_t bit = std::uint64_t{1} << index;
  if ((limit_cosine_known_[j] & bit) == 0) {
    cosine = limit_cosine(limit_radians);
    limit_cosine_known_[j] |= bit;
  }
  return cosine;
}

PhaseValues PowerFrequencyScanner::average_critical_currents(
    const PowerFrequencyScan& scan, const PhaseValues& critical_current,
    const PhaseValues& governing_flashover_voltage) {
  PhaseValues average{};
  for (int j = 1; j <= scan.phases; ++j) {
    const PhaseRuns& runs = scan.runs[j];
    if (runs.count == 0) continue;
    const Extended angle = line_.phase_angle[j];
    const Single gv = governing_flashover_voltage[j];
    Single weighted_sum = 0;
    Single width_sum = 0;
    for (int n = 0; n < runs.count; ++n) {
      const PhaseRun& run = runs.runs[n];
      const Single start =
          store(ext(PI_APPROX) * (angle + run.start_angle) / 180, step::run_start_angle);
      const Single end = store(ext(PI_APPROX) * (angle + run.end_angle) / 180, step::run_end_angle);
      const Single width = store(ext(end) - start, step::run_width);
      Single mean;
      if (dc_[j]) {
        mean = store((1 - dc_voltage_share(line_, j, gv, step::run_mean_dc)) * critical_current[j],
                     step::run_mean_dc);
      } else {
        // The exact mean of the sine over the run.
        const Extended share =
            checked_divide(ext(line_.phase_voltage[j]) * CREST_FACTOR, gv, step::run_mean_ac);
        const Extended swing = (run_limit_cosine(j, run.end_angle, end) -
                                run_limit_cosine(j, run.start_angle, start)) *
                               share;
        mean = store((1 + checked_divide(swing, width, step::run_mean_ac)) * critical_current[j],
                     step::run_mean_ac);
      }
      weighted_sum = store(ext(weighted_sum) + ext(width) * mean, step::run_weighted_sum);
      width_sum = store(ext(width_sum) + width, step::run_width_sum);
    }
    average[j] = store(checked_divide(weighted_sum, width_sum, step::average_critical_current),
                       step::average_critical_current);
  }
  return average;
}

PowerFrequencyScan scan_power_frequency(const LineData& line, int phases,
                                        const PhaseValues& critical_current,
                                        const PhaseValues& governing_flashover_voltage,
                                        const FormulaSwitches& formulas) {
  return PowerFrequencyScanner(line, phases, formulas)
      .scan(critical_current, governing_flashover_voltage);
}

PhaseValues average_critical_currents(const LineData& line, const PowerFrequencyScan& scan,
                                      const PhaseValues& critical_current,
                                      const PhaseValues& governing_flashover_voltage,
                                      const FormulaSwitches& formulas) {
  return PowerFrequencyScanner(line, scan.phases, formulas)
      .average_critical_currents(scan, critical_current, governing_flashover_voltage);
}

}  // namespace taven
