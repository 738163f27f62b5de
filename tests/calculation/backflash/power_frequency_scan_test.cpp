// The power-frequency scan: which phase suffers the backflashover at each
// instant, the probabilities and the mean critical currents.
#include "calculation/backflash/power_frequency_scan.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "calculation/backflash/steps.h"
#include "calculation/backflash/tower_model.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

// The base case line with its tower voltages worked out for a footing of 100 ohms. A change passed
// to the constructor is made before the voltages are computed, so they follow it. A test that
// edits line or v afterwards changes only what the scan is given, and the other quantities keep
// their base case values.
struct BaseCaseAt100Ohm {
  explicit BaseCaseAt100Ohm(void (*change)(LineData&) = nullptr) {
    load_base_case(line, "BASE");
    if (change != nullptr) change(line);
    const Single ts = span_travel_time(line);
    const FlashoverVoltages f = flashover_voltages(line, ts, build_1_7().formulas);
    const SurgeQuantities q = surge_quantities(line, 40, f);
    v = tower_voltages(q, f, ts, tower_wave(q, 100), 100);
    phases = f.phases;
  }
  // The scan reads the members as they stand at the call, so edits made by a test take effect
  // without a new fixture.
  PowerFrequencyScan scan(const FormulaSwitches& build = build_1_7().formulas) const {
    return scan_power_frequency(line, phases, v.critical_current, v.governing_flashover_voltage,
                                build);
  }
  // The scan handed in should come from the same fixture state, since the currents and voltages
  // are read again here.
  PhaseValues averages(const PowerFrequencyScan& s,
                       const FormulaSwitches& build = build_1_7().formulas) const {
    return average_critical_currents(line, s, v.critical_current, v.governing_flashover_voltage,
                                     build);
  }
  LineData line;
  TowerVoltages v;
  int phases = 0;
};

// Pins the scan to known figures. The 36 samples stand at 5, 15 and so on to 355 degrees; phases 1
// and 3 take 14 each and phase 2 takes 8, which gives 14/36 = 38.9 % and 8/36 = 22.2 %.
TEST(PowerFrequencyScan, BaseCaseAtHundredOhms) {
  const BaseCaseAt100Ohm b;
  const PowerFrequencyScan s = b.scan();
  // Phase 2 at 5 deg and from 295 to 355, phase 1 from 15 to 145, phase 3
  // from 155 to 285.
  for (int sample = 1; sample <= 36; ++sample) {
    const int angle = 10 * sample - 5;
    const int expected = angle == 5 || angle >= 295 ? 2 : angle <= 145 ? 1 : 3;
    EXPECT_EQ(s.worst_phase[sample], expected) << angle;
  }
  EXPECT_NEAR(s.backflash_probability[1], 38.9, 0.05);
  EXPECT_NEAR(s.backflash_probability[2], 22.2, 0.05);
  EXPECT_EQ(s.backflash_probability[1], s.backflash_probability[3]);
  // A run is given by the edges of its samples, not their centres: the sample at 5 degrees covers
  // 0 to 10. Phase 2 holds both ends of the cycle, and the two stretches stay separate runs
  // instead of being joined across 360.
  ASSERT_EQ(s.runs[2].count, 2);
  EXPECT_EQ(s.runs[2].runs[0].start_angle, 0);
  EXPECT_EQ(s.runs[2].runs[0].end_angle, 10);
  EXPECT_EQ(s.runs[2].runs[1].start_angle, 290);
  EXPECT_EQ(s.runs[2].runs[1].end_angle, 360);
  ASSERT_EQ(s.runs[1].count, 1);
  EXPECT_EQ(s.runs[1].runs[0].start_angle, 10);
  EXPECT_EQ(s.runs[1].runs[0].end_angle, 150);

  const PhaseValues avg = b.averages(s);
  EXPECT_NEAR(avg[1], 69.39, 5e-3);
  EXPECT_NEAR(avg[2], 73.44, 5e-3);
  EXPECT_NEAR(avg[3], 69.39, 5e-3);

  // Entry k of the table belongs to the angle 10k - 5, so entry 9 is 85 degrees.
  const Single sine = scan_sine_table()[9];  // 85 degrees
  EXPECT_NEAR(adjusted_critical_current(b.line, 1, false, sine, b.v.critical_current[1],
                                        b.v.governing_flashover_voltage[1]),
              66.111, 5e-4);
}

// The sum of phase angle and sample is brought into 0 to 360 with both ends kept: 355 + 5 stays
// 360, while -365 + 5 becomes 0. For -1e6 the sum -999995 needs 2778 turns and ends at 85.
TEST(PowerFrequencyScan, InstantaneousAngleAndSineTable) {
  struct Case {
    Single phase_angle;
    Single sample;
    Single theta;
  } cases[] = {{240, 5, 245}, {-120, 5, 245}, {240, 125, 5},  {0, 355, 355},  {-365, 5, 0},
               {355, 5, 360}, {720, 5, 5},    {-1e6f, 5, 85}, {1e7f, 5, 285}, {-0.5f, 5, 4.5f}};
  for (const Case& c : cases)
    EXPECT_EQ(instantaneous_angle(c.phase_angle, c.sample), c.theta) << c.phase_angle;
  EXPECT_EQ(scan_sine_table()[0], 0);
  const double pi = PI_APPROX;
  EXPECT_NEAR(scan_sine_table()[1], std::sin(5 * pi / 180), 1e-8);
  EXPECT_NEAR(scan_sine_table()[36], std::sin(355 * pi / 180), 1e-8);
  // Whole turns taken many at a time give what one turn at a time gives.
  for (int i = -20000; i <= 20000; ++i) {
    // Covers about -755400 to 755400 degrees, with fractions that make the rounding to Single
    // matter.
    const Single angle = static_cast<Single>(i) * 37.77f + static_cast<Single>(i % 7) * 0.013f;
    Single stepwise = static_cast<Single>(static_cast<long double>(angle) + 5);
    while (stepwise < 0) stepwise = static_cast<Single>(static_cast<long double>(stepwise) + 360);
    while (stepwise > 360) stepwise = static_cast<Single>(static_cast<long double>(stepwise) - 360);
    // The comparison is exact because the reference rounds to Single after each turn, and the
    // result must match that rounding too.
    ASSERT_EQ(instantaneous_angle(angle, 5), stepwise) << angle;
  }
  // An angle too large to bring into one turn.
  EXPECT_THROW(instantaneous_angle(2e8f, 5), RunTimeError);
}

// The angle is edited after construction, so both fixtures scan with the same currents and
// voltages and only the handling of the negative angle can make a difference.
TEST(PowerFrequencyScan, MinusHundredTwentyIsTwoHundredForty) {
  BaseCaseAt100Ohm a;
  BaseCaseAt100Ohm b;
  b.line.phase_angle[3] = -120;
  const PowerFrequencyScan sa = a.scan();
  const PowerFrequencyScan sb = b.scan();
  EXPECT_EQ(sa.worst_phase, sb.worst_phase);
  EXPECT_EQ(sa.backflash_probability, sb.backflash_probability);
}

// The line still has three phases, but the scan is told to look at one, which then takes all 36
// samples in a single run.
TEST(PowerFrequencyScan, SingleAcPhaseHoldsTheWholeCycle) {
  BaseCaseAt100Ohm b;
  const PowerFrequencyScan s = scan_power_frequency(
      b.line, 1, b.v.critical_current, b.v.governing_flashover_voltage, build_1_7().formulas);
  EXPECT_EQ(s.backflash_probability[1], 100);
  ASSERT_EQ(s.runs[1].count, 1);
  EXPECT_EQ(s.runs[1].runs[0].start_angle, 0);
  EXPECT_EQ(s.runs[1].runs[0].end_angle, 360);
  const PhaseValues avg = average_critical_currents(
      b.line, s, b.v.critical_current, b.v.governing_flashover_voltage, build_1_7().formulas);
  // Over a full cycle the sines cancel, so the mean of the adjusted currents comes back to the
  // critical current itself.
  EXPECT_NEAR(avg[1], b.v.critical_current[1], 1e-3);
}

// The poles are set through the constructor because their number and position enter the voltages
// computed there.
TEST(PowerFrequencyScan, DcPolesAtZeroAndOneEightyDegrees) {
  // Two poles mirrored about the centreline under the mirrored shield wires.
  const BaseCaseAt100Ohm b([](LineData& line) {
    line.phase_count = 2;
    line.phase_x[2] = 5;
    for (int j = 1; j <= 2; ++j) line.phase_kind[j] = "DC";
    line.phase_angle[1] = 0;
    line.phase_angle[2] = 180;
  });
  // Needed for what follows: with equal currents the pole angles decide the outcome, not the
  // geometry.
  ASSERT_EQ(b.v.critical_current[1], b.v.critical_current[2]);
  const PowerFrequencyScan s = b.scan();
  EXPECT_EQ(s.backflash_probability[1], 100);
  EXPECT_EQ(s.backflash_probability[2], 0);
  const PhaseValues avg = b.averages(s);
  EXPECT_EQ(avg[2], 0);
  // A DC pole has the same adjusted current in every sample, so the mean equals that one value. At
  // a flashover voltage of 2000 the factor would be 1 - 500/2000 = 0.75.
  EXPECT_NEAR(avg[1], (1 - 500 / b.v.governing_flashover_voltage[1]) * b.v.critical_current[1],
              1e-3);
  // Build 1.6 scans them as alternating voltages: the two share the cycle.
  const PowerFrequencyScan s16 = b.scan(build_1_6().formulas);
  EXPECT_GT(s16.backflash_probability[2], 0);
  EXPECT_GT(s16.backflash_probability[1], 0);
}

// Only the exact text "DC" selects the constant voltage; "dc " in lower case with a trailing blank
// does not. The kinds are edited after construction, so both fixtures share their voltages.
TEST(PowerFrequencyScan, OtherPhaseKindsAreScannedAsAc) {
  BaseCaseAt100Ohm ac;
  BaseCaseAt100Ohm other;
  for (int j = 1; j <= 3; ++j) other.line.phase_kind[j] = j == 2 ? "dc " : "X";
  EXPECT_EQ(other.scan().worst_phase, ac.scan().worst_phase);
  EXPECT_EQ(other.averages(other.scan()), ac.averages(ac.scan()));
}

// With equal angles, currents and voltages the three adjusted currents tie in every sample. The
// last phase tested wins each tie and so holds the whole cycle.
TEST(PowerFrequencyScan, EqualAdjustedCurrentsGoToTheHigherPhase) {
  BaseCaseAt100Ohm b;
  for (int j = 1; j <= 3; ++j) {
    b.line.phase_angle[j] = 0;
    b.v.critical_current[j] = 80;
    b.v.governing_flashover_voltage[j] = 2370;
  }
  const PowerFrequencyScan s = b.scan();
  EXPECT_EQ(s.backflash_probability[3], 100);
  EXPECT_EQ(s.backflash_probability[1], 0);
}

// The currents of 5100, 5200 and 5300 lie above the 2000 from which the search for the minimum
// starts, so no phase is picked by the ordinary comparison. A phase must be named all the same, as
// 0 is not a valid one.
TEST(PowerFrequencyScan, AboveTwoThousandKiloampsTheLowestPhaseIsTaken) {
  BaseCaseAt100Ohm b;
  for (int j = 1; j <= 3; ++j) b.v.critical_current[j] = 5000 + 100 * static_cast<Single>(j);
  const PowerFrequencyScan s = b.scan();
  for (int sample = 1; sample <= 36; ++sample) {
    const int w = s.worst_phase[sample];
    ASSERT_GE(w, 1);
    ASSERT_LE(w, 3);
  }
  int total = 0;
  // A sample counts for one phase only, so the counts must add up to 36.
  for (int j = 1; j <= 3; ++j) total += s.sample_count[j];
  EXPECT_EQ(total, 36);
  // Phase 1 has the lowest current but for the swing of the others' voltages.
  EXPECT_GT(s.backflash_probability[1], 0);
  // Scaled down below 2000 kA the same line picks the same phases.
  BaseCaseAt100Ohm scaled = b;
  // A quarter of the currents, 1275 to 1325, goes through the ordinary comparison. Dividing by 4
  // is exact in binary floating point, so the scaling itself can't upset the order of the phases.
  for (int j = 1; j <= 3; ++j) scaled.v.critical_current[j] = b.v.critical_current[j] / 4;
  EXPECT_EQ(scaled.scan().worst_phase, s.worst_phase);
}

// The fault must carry the step of the AC adjustment as well as the code, which shows where in the
// scan it was raised.
TEST(PowerFrequencyScan, ZeroFlashoverVoltageIsARunTimeError) {
  BaseCaseAt100Ohm b;
  b.v.governing_flashover_voltage[2] = 0;
  testing::expect_run_time_error(backflash_step::adjusted_critical_current_ac,
                                 error_code::division_by_zero, [&] { b.scan(); });
}

// The scan's rule restated sample by sample from the public pieces: each
// phase's adjusted critical current at the sine of its instantaneous angle,
// the lowest taking the sample, faults raised in that order.
std::array<int, SCAN_SAMPLES + 1> reference_worst_phases(const BaseCaseAt100Ohm& b,
                                                         const PhaseValues& current,
                                                         const FormulaSwitches& build) {
  // Samples count from 1, so slot 0 stays 0 and compares equal to the unused slot of the scan's
  // own result.
  std::array<int, SCAN_SAMPLES + 1> worst{};
  for (int sample = 1; sample <= SCAN_SAMPLES; ++sample) {
    PhaseValues adjusted{};
    // Acts as a ceiling: a phase whose adjusted current is above 2000 doesn't take the sample
    // here.
    Single minimum = 2000;
    int w = 0;
    for (int j = 1; j <= b.phases; ++j) {
      const Single theta =
          instantaneous_angle(b.line.phase_angle[j], static_cast<Single>(10 * sample - 5));
      const auto k = static_cast<int>(std::floor(ext(theta) / 10 + 0.5L));
      // An angle of 245 gives k = 25, the entry for 245 degrees. Below 5 degrees k is 0, and 360
      // gives 36, so both ends of the cycle stay inside the table.
      adjusted[j] = adjusted_critical_current(b.line, j, scanned_as_dc(b.line, j, build),
                                              scan_sine_table()[k], current[j],
                                              b.v.governing_flashover_voltage[j]);
      // Equality counts as lower, which hands a tie to the later phase.
      if (minimum >= adjusted[j]) {
        minimum = adjusted[j];
        w = j;
      }
    }
    // Reached when every phase lies above the ceiling; the lowest is then taken without it, under
    // the same tie rule.
    if (w == 0) {
      for (int j = 1; j <= b.phases; ++j) {
        if (w == 0 || adjusted[w] >= adjusted[j]) w = j;
      }
    }
    worst[sample] = w;
  }
  return worst;
}

// A scanner evaluates the shares at once where it can and reuses them over
// the footing values: its first scan and a later one (after a scan at the
// line's own currents) decide every sample, and every fault, as the rule
// does.
TEST(PowerFrequencyScan, FirstAndLaterScansFollowTheRuleSampleBySample) {
  // The two changes act at different times: line_change goes into the fixture before its voltages
  // are computed, current_change alters a copy of the resulting currents.
  struct Case {
    const char* what;
    void (*line_change)(LineData&);
    void (*current_change)(PhaseValues&);
  };
  const auto same = [](PhaseValues&) {};
  const Case cases[] = {
      {"base case", nullptr, same},
      {"other currents", nullptr,
       [](PhaseValues& c) {
         // The factors are 0.75, 1 and 1.25, so the phases move apart by unequal amounts.
         for (int j = 1; j <= 3; ++j) c[j] *= 0.5f + 0.25f * static_cast<Single>(j);
       }},
      {"equal values: the later phase",
       [](LineData& line) {
         for (int j = 1; j <= 3; ++j) line.phase_angle[j] = 0;
       },
       [](PhaseValues& c) { c.fill(80); }},
      {"every phase above 2000 kA", nullptr,
       [](PhaseValues& c) {
         for (int j = 1; j <= 3; ++j) c[j] = 5000 + 100 * static_cast<Single>(j);
       }},
      {"one phase above 2000 kA", nullptr, [](PhaseValues& c) { c[2] = 2500; }},
      {"a DC phase", [](LineData& line) { line.phase_kind[2] = "DC"; },
       [](PhaseValues& c) { c[1] *= 2; }},
      {"angles of many turns",
       [](LineData& line) {
         line.phase_angle[1] = -1e6f;
         line.phase_angle[3] = 1e8f;  // beyond 2^26: left to the scan's order
       },
       same},
      // Phase 1 first overflows at 185 degrees, the DC phase at the first
      // sample: the scan's order of samples decides the fault.
      {"overflow, DC phase first",
       [](LineData& line) {
         line.phase_angle[1] = 0;
         line.phase_kind[3] = "DC";
         line.phase_angle[3] = 180;
       },
       [](PhaseValues& c) {
         // The largest float overflows as soon as the adjustment raises it. Phase 2 is kept at 1
         // to stay out of the way, leaving phases 1 and 3 to compete for the first fault.
         c[1] = FLT_MAX;
         c[2] = 1;
         c[3] = FLT_MAX;
       }},
      {"overflow, AC phase", nullptr, [](PhaseValues& c) { c[2] = FLT_MAX; }},
      {"angle beyond the turning range", [](LineData& line) { line.phase_angle[2] = 2e8f; }, same},
  };
  const FormulaSwitches& build = build_1_7().formulas;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BaseCaseAt100Ohm b(c.line_change);
    // A copy, because the reused scanner below first needs the line's own currents.
    PhaseValues current = b.v.critical_current;
    c.current_change(current);
    // Runs the reference first and lets its outcome choose the check: if it faults, the scanner
    // must fault with the same step and code, otherwise all samples must agree.
    const auto expect_rule = [&](PowerFrequencyScanner& scanner, const char* which) {
      std::array<int, SCAN_SAMPLES + 1> expected;
      try {
        expected = reference_worst_phases(b, current, build);
      } catch (const RunTimeError& e) {
        testing::expect_run_time_error(
            e.step(), e.code(), [&] { scanner.scan(current, b.v.governing_flashover_voltage); },
            which);
        return;
      }
      EXPECT_EQ(scanner.scan(current, b.v.governing_flashover_voltage).worst_phase, expected)
          << which;
    };
    // Two scanners are needed, since one that has already scanned no longer shows how a first scan
    // behaves.
    PowerFrequencyScanner fresh(b.line, b.phases, build);
    expect_rule(fresh, "first scan");
    PowerFrequencyScanner reused(b.line, b.phases, build);
    try {
      // The overflow cases get through this scan, as their huge currents are only in the copy. A
      // fault that comes from the line itself, such as the angle of 2e8, already shows up here.
      reused.scan(b.v.critical_current, b.v.governing_flashover_voltage);
    } catch (const RunTimeError&) {
      continue;  // a fault ends the run, scanner and all
    }
    expect_rule(reused, "later scan");
  }
}

}  // namespace
}  // namespace taven
