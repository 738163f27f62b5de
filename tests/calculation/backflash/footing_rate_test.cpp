// The backflashover rate over the ten footing resistance values.
#include "calculation/backflash/footing_rate.h"

#include <gtest/gtest.h>

#include "calculation/backflash/power_frequency_scan.h"
#include "calculation/backflash/tower_model.h"
#include "calculation/shielding/shielding_setup.h"
#include "core/build_profile.h"

namespace taven {
namespace {

TEST(FootingRate, BaseCaseTenValuesAndTheLineRate) {
  LineData line;
  load_base_case(line, "BASE");
  const Single strokes = shield_wire_geometry(line, build_1_7().formulas).strokes_to_line;
  const Single ts = span_travel_time(line);
  const FlashoverVoltages f = flashover_voltages(line, ts, build_1_7().formulas);
  const SurgeQuantities q = surge_quantities(line, 40, f);
  const Single truncated[] = {6.74f, 5.93f, 5.11f, 4.28f, 3.46f, 2.65f, 1.89f, 1.21f, 0.65f, 0.25f};
  const double before[] = {6.7429, 5.9395, 5.1180, 4.2875, 3.4611,
                           2.6568, 1.8991, 1.2195, 0.6565, 0.2519};
  Single line_rate = 0;
  for (int k = 1; k <= 10; ++k) {
    const Single r = line.footing_percentile[k];
    const TowerVoltages v = tower_voltages(q, f, ts, tower_wave(q, r), r);
    const PowerFrequencyScan s = scan_power_frequency(
        line, 3, v.critical_current, v.governing_flashover_voltage, build_1_7().formulas);
    const PhaseValues avg = average_critical_currents(
        line, s, v.critical_current, v.governing_flashover_voltage, build_1_7().formulas);
    const FootingRate rate = footing_value_rate(3, s.backflash_probability, avg, strokes);
    EXPECT_NEAR(rate.strokes_to_towers, 63.276, 5e-4);
    EXPECT_EQ(rate.rate, truncated[k - 1]) << r;
    // The rate before the cut, from the same terms.
    long double sum = 0;
    for (int j = 1; j <= 3; ++j)
      sum += static_cast<long double>(s.backflash_probability[j]) * rate.strokes_to_towers *
             rate.exceedance_probability[j] / 100;
    EXPECT_NEAR(static_cast<double>(sum), before[k - 1], 5e-4) << r;
    if (k == 1) {
      EXPECT_NEAR(rate.exceedance_probability[1], 0.10958, 5e-6);
      EXPECT_NEAR(rate.exceedance_probability[2], 0.09601, 5e-6);
      EXPECT_NEAR(rate.exceedance_probability[3], 0.10958, 5e-6);
    }
    line_rate = add_footing_value_rate(line_rate, rate.rate);
  }
  EXPECT_NEAR(line_rate, 3.217, 5e-4);
}

TEST(FootingRate, CutToHundredthsAndPhasesThatContributeNothing) {
  // One phase with probability p %, 100 strokes to the line (60 to towers),
  // exceedance P(31 kA) = 0.5: rate = p x 0.3.
  struct Case {
    Single probability;
    Single average;
    Single rate;
  } cases[] = {
      {0.03f, 31, 0},            // 0.009 counts as 0
      {22.4966667f, 31, 6.74f},  // 6.749 counts as 6.74
      {0, 31, 0},                // no samples, whatever the current
      {100, 0, 0},               // never selected: average 0
      {100, -5, 0},              // not positive: exceedance 0
  };
  for (const Case& c : cases) {
    PhaseValues p{};
    PhaseValues avg{};
    p[1] = c.probability;
    avg[1] = c.average;
    const FootingRate r = footing_value_rate(1, p, avg, 100);
    EXPECT_EQ(r.rate, c.rate) << c.probability << " " << c.average;
  }
  // Ten equal footing values give that value's rate.
  Single line_rate = 0;
  for (int k = 0; k < 10; ++k) line_rate = add_footing_value_rate(line_rate, 2.65f);
  EXPECT_NEAR(line_rate, 2.65, 1e-5);
}

}  // namespace
}  // namespace taven
