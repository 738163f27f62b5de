// The power-frequency scan for one footing resistance: at 36 instants of the
// cycle the phase whose critical current, corrected for its operating
// voltage, is lowest suffers the backflashover; each phase's share of the
// instants and its mean critical current over the runs of instants it holds.
#pragma once

#include <array>
#include <cstdint>

#include "calculation/backflash/surge_quantities.h"
#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

inline constexpr int SCAN_SAMPLES = 36;
// Runs of one phase are separated by samples of other phases.
inline constexpr int MAX_PHASE_RUNS = SCAN_SAMPLES / 2;

struct PhaseRun {
  Single start_angle{};  // degrees of the scan's reference angle
  Single end_angle{};
};

struct PhaseRuns {
  int count = 0;
  std::array<PhaseRun, MAX_PHASE_RUNS> runs{};
};

struct PowerFrequencyScan {
  int phases = 0;
  std::array<int, SCAN_SAMPLES + 1> worst_phase{};  // by sample 1 .. 36
  std::array<int, MAX_PHASES + 1> sample_count{};
  std::array<PhaseRuns, MAX_PHASES + 1> runs{};
  PhaseValues backflash_probability{};  // percent
};

// The sines of 5, 15, ..., 355 degrees in entries 1 .. 36; entry 0 is 0.
const std::array<Single, SCAN_SAMPLES + 1>& scan_sine_table();

// How a phase's operating voltage is taken: "DC" phases at a constant
// voltage in build 1.7; every other phase (and every phase in build 1.6) as
// an alternating voltage.
bool scanned_as_dc(const LineData& line, int phase, const FormulaSwitches& formulas);

// The instantaneous angle phase_angle + sample_angle brought into 0 .. 360
// degrees by whole turns.
Single instantaneous_angle(Single phase_angle, Single sample_angle);

// The critical current of phase j at one sample, corrected for its
// operating voltage (sine: the sine table entry of its instantaneous angle).
Single adjusted_critical_current(const LineData& line, int j, bool dc, Single sine,
                                 Single critical_current, Single governing_flashover_voltage);

// The scan of one line for its footing values in turn. What does not depend
// on the footing resistance (each phase's sample angles, its voltage share
// for each of its flashover voltages, the cosines of its run limits) is
// worked out once, when first needed, and reused: the same operations on the
// same values, so every figure is as if computed afresh.
class PowerFrequencyScanner {
 public:
  PowerFrequencyScanner(const LineData& line, int phases, const FormulaSwitches& formulas);

  // critical_current and governing_flashover_voltage: slots 1 .. phases.
  PowerFrequencyScan scan(const PhaseValues& critical_current,
                          const PhaseValues& governing_flashover_voltage);

  // The mean critical current of each phase over its runs (0 for a phase
  // without runs), weighted by the runs' widths.
  PhaseValues average_critical_currents(const PowerFrequencyScan& scan,
                                        const PhaseValues& critical_current,
                                        const PhaseValues& governing_flashover_voltage);

 private:
  // What a phase's critical current keeps at each sample, 1 - share, with
  // the operating voltage's share s sqrt(2/3) V / Gv (AC) or V cos(angle) /
  // Gv (DC), for one flashover voltage Gv. A scan visits every sample of
  // every phase once, so a slot's first scan evaluates each sample and the
  // later ones read them (a fault ends the run, scanner and all). Set only
  // for the line's phases, when first used: a scanner is made for every
  // line, and clearing the whole table would cost more than the scan.
  struct VoltageShares {
    bool used;
    bool complete;        // every sample evaluated
    bool dc_share_known;  // a DC phase's share, the same at every sample
    Single flashover_voltage;
    Extended dc_share;
    std::array<Extended, SCAN_SAMPLES + 1> remaining;
  };
  VoltageShares& shares_for(int j, Single governing_flashover_voltage);
  Extended remaining_share(int j, int sample, VoltageShares& shares);
  // Every sample's share at once where none can fault; false (the slot left
  // to the scan's own order) otherwise.
  bool fill_shares(int j, VoltageShares& shares);
  // The worst phase of each sample. From complete shares, a phase at a time;
  // false (and nothing decided) when a value would fault, for the scan
  // sample by sample, which evaluates in the order that decides which fault
  // is raised.
  bool worst_phases_from_complete_shares(
      const std::array<VoltageShares*, MAX_PHASES + 1>& phase_shares,
      const PhaseValues& critical_current, std::array<int, SCAN_SAMPLES + 1>& worst_phase) const;
  void worst_phases_sample_by_sample(const std::array<VoltageShares*, MAX_PHASES + 1>& phase_shares,
                                     const PhaseValues& critical_current,
                                     std::array<int, SCAN_SAMPLES + 1>& worst_phase);
  Extended run_limit_cosine(int j, Single limit_degrees, Single limit_radians);
  // Phase j's sine table entry at each sample, 1 .. 36, taken once (for
  // fill_shares, within whose bounds no angle can fault).
  const std::array<Single, SCAN_SAMPLES + 1>& sample_sines(int j);

  const LineData& line_;
  int phases_;
  std::array<bool, MAX_PHASES + 1> dc_{};
  // Two slots per phase: its 2 µs and its 6 µs flashover voltage.
  std::array<std::array<VoltageShares, 2>, MAX_PHASES + 1> shares_;
  // cos of each run limit 0, 10, ..., 360 degrees (in radians from the phase
  // angle), set when bit limit / 10 of the phase's mark is.
  std::array<std::array<Extended, SCAN_SAMPLES + 1>, MAX_PHASES + 1> limit_cosines_;
  std::array<std::uint64_t, MAX_PHASES + 1> limit_cosine_known_{};
  std::array<std::array<Single, SCAN_SAMPLES + 1>, MAX_PHASES + 1> sample_sines_;
  std::array<bool, MAX_PHASES + 1> sample_sines_known_{};
};

// One footing value without a scanner kept across footing values.
PowerFrequencyScan scan_power_frequency(const LineData& line, int phases,
                                        const PhaseValues& critical_current,
                                        const PhaseValues& governing_flashover_voltage,
                                        const FormulaSwitches& formulas);
PhaseValues average_critical_currents(const LineData& line, const PowerFrequencyScan& scan,
                                      const PhaseValues& critical_current,
                                      const PhaseValues& governing_flashover_voltage,
                                      const FormulaSwitches& formulas);

}  // namespace taven
