// The tower model for one footing resistance.
#include "calculation/backflash/tower_model.h"

#include <gtest/gtest.h>

#include "calculation/backflash/steps.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

// Checks the voltages and critical currents that one footing resistance produces on the base line.
// Model prepares what does not depend on the footing, in a fixed order: the span must be set
// before the travel time, which the flashover voltages need, which in turn feed the surge
// quantities. Its at() then derives the tower wave for a given resistance and evaluates the
// voltages afresh from the current members, so a test may alter a member between two calls and see
// the effect.
struct Model {
  explicit Model(Single span = 300) {
    load_base_case(line, "BASE");
    line.span_length = span;
    travel_time = span_travel_time(line);
    flashover = flashover_voltages(line, travel_time, build_1_7().formulas);
    q = surge_quantities(line, 40, flashover);
  }
  TowerVoltages at(Single r) const {
    return tower_voltages(q, flashover, travel_time, tower_wave(q, r), r);
  }
  LineData line;
  Single travel_time{};
  FlashoverVoltages flashover;
  SurgeQuantities q;
};

struct Figure {
  const char* what;
  Single value;
  double expected;
  double tolerance;
};

// The context is printed straight before the figure's name, hence the trailing space in the
// strings passed in.
void expect_figures(std::initializer_list<Figure> figures, const char* context) {
  for (const Figure& f : figures)
    EXPECT_NEAR(f.value, f.expected, f.tolerance) << context << f.what;
}

TEST(TowerModel, HundredOhms) {
  const Model m;
  const TowerWave w = tower_wave(m.q, 100);
  const TowerVoltages v = m.at(100);
  // With Zs = 281.46 and Zt = 134.77, Zi = Zs Zt / (Zs + 2 Zt) = 68.843 and alphaR = 2 x 100 /
  // (134.77 + 100) = 0.8519. Each critical current is a flashover voltage over its insulator
  // voltage: 2370.3 / 29.7014 = 79.804 at 2 µs and 1755 / 17.0823 = 102.738 at 6 µs. The smaller
  // one governs.
  expect_figures({{"Zi", w.intrinsic_impedance, 68.843, 5e-4},
                  {"Zw", w.tower_wave_impedance, 10.416, 5e-4},
                  {"psi", v.damping_factor, -0.0032, 5e-5},
                  {"alphaR", v.footing_factor, 0.8519, 5e-5},
                  {"VT", v.tower_top_voltage, 60.083, 5e-4},
                  {"VR", v.footing_voltage, 58.489, 5e-4},
                  {"VP", v.crossarm_voltage[2], 59.884, 5e-4},
                  {"VI2", v.insulator_voltage_2us[1], 29.7014, 5e-5},
                  {"VI6", v.insulator_voltage_6us[1], 17.0823, 5e-5},
                  {"Ic2", v.critical_current_2us[1], 79.804, 5e-4},
                  {"Ic6", v.critical_current_6us[1], 102.738, 5e-4},
                  {"Ic", v.critical_current[1], 79.804, 5e-4},
                  {"Ic phase 2", v.critical_current[2], 87.278, 5e-4}},
                 "100 ohm ");
  // No span correction applies at 300 m, where the travel time is 1.1111 µs; the 200 m test below
  // covers the corrected case.
  EXPECT_EQ(v.span_reflection_correction, 0);
  EXPECT_EQ(v.governing_flashover_voltage[1], m.flashover.at_2us[1]);
  // The printed copies are cut, not rounded.
  EXPECT_EQ(cut_to_hundredths(v.critical_current[2]), 87.27f);
  EXPECT_EQ(cut_to_hundredths(v.insulator_voltage_2us[2]), 27.15f);
  EXPECT_EQ(cut_to_hundredths(v.insulator_voltage_6us[2]), 15.62f);
}

TEST(TowerModel, TenOhmsAndAboveTheTowerImpedance) {
  const Model m;
  const TowerVoltages ten = m.at(10);
  expect_figures({{"Zw", tower_wave(m.q, 10).tower_wave_impedance, 60.62, 5e-3},
                  {"VT", ten.tower_top_voltage, 18.500, 5e-4},
                  {"VR", ten.footing_voltage, 9.363, 5e-4},
                  {"VI2", ten.insulator_voltage_2us[1], 8.0645, 5e-5},
                  {"Ic", ten.critical_current[1], 293.91, 5e-3}},
                 "10 ohm ");
  const TowerVoltages high = m.at(200);
  // The wave impedance carries the factor (Zt - R) / (Zt + R), so it turns negative once R exceeds
  // Zt = 134.77, and the damping factor changes sign with it.
  EXPECT_NEAR(tower_wave(m.q, 200).tower_wave_impedance, -13.70, 5e-3);
  EXPECT_GT(high.damping_factor, 0);
  // R equal to Zt: no wave impedance and no damping, VT = VR = Zi.
  const Single zt = m.q.tower.surge_impedance;
  const TowerWave wz = tower_wave(m.q, zt);
  const TowerVoltages vz = m.at(zt);
  EXPECT_EQ(wz.tower_wave_impedance, 0);
  EXPECT_EQ(vz.damping_factor, 0);
  EXPECT_EQ(vz.footing_factor, 1);
  EXPECT_EQ(vz.tower_top_voltage, wz.intrinsic_impedance);
  EXPECT_EQ(vz.footing_voltage, wz.intrinsic_impedance);
}

TEST(TowerModel, ShortSpanCorrectsTheTwoMicrosecondVoltages) {
  // With the 200 m span's own corona voltage (1.8 x 2460 kV) the shield
  // wires' impedance is about 280.50 ohm.
  const Model m(200);
  EXPECT_NEAR(m.travel_time, 0.7407, 5e-5);
  EXPECT_EQ(m.flashover.at_2us[1], 2460);
  EXPECT_NEAR(m.q.sw_impedance, 280.50, 5e-3);
  const TowerVoltages v = m.at(100);
  // The negative dV lowers the insulator voltage, so the critical current rises from 79.804 at 300
  // m to 2460 / 26.2703 = 93.642.
  expect_figures({{"dV", v.span_reflection_correction, -6.4727, 5e-4},
                  {"VT", v.tower_top_voltage, 53.5225, 5e-4},
                  {"VR", v.footing_voltage, 51.3403, 5e-4},
                  {"VI2", v.insulator_voltage_2us[1], 26.2703, 5e-4},
                  {"Ic2", v.critical_current_2us[1], 93.642, 5e-3}},
                 "200 m ");
}

TEST(TowerModel, EqualCriticalCurrentsSelectTheSixMicrosecondValues) {
  // Not const, unlike the other tests' models, because the 6 µs flashover voltage is overwritten
  // below.
  Model m;
  TowerVoltages v = m.at(100);
  // Make the 6 µs evaluation give exactly the 2 µs current for phase 1.
  m.flashover.at_6us[1] = static_cast<Single>(static_cast<long double>(v.critical_current_2us[1]) *
                                              v.insulator_voltage_6us[1]);
  v = m.at(100);
  // The product was rounded to Single, so dividing it back need not return the same current.
  // Without a true tie the next check would prove nothing about which value wins.
  ASSERT_EQ(v.critical_current_6us[1], v.critical_current_2us[1]);
  EXPECT_EQ(v.governing_flashover_voltage[1], m.flashover.at_6us[1]);
}

TEST(TowerModel, ZeroFootingResistanceIsADivisionByZero) {
  const Model m;
  // The step shows that the 2 µs evaluation gets through at R = 0; the fault comes from dividing
  // by the 6 µs insulator voltage.
  testing::expect_run_time_error(backflash_step::critical_current_6us, error_code::division_by_zero,
                                 [&] { m.at(0); });
}

}  // namespace
}  // namespace taven
