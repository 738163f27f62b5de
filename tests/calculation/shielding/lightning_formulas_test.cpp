// The lightning and line formulas against their stated figures, in both
// builds, and their faults.
#include "calculation/shielding/lightning_formulas.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "linedata/thunder_days.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

// Runs the shielding formulas on literal inputs and compares the results with figures that can be
// worked by hand. Each formula takes a step number, and the run-time error it raises carries that
// number, so the fault tests check the step as well as the code. Formulas that differ between the
// builds also take the switches of one build. The corona radius search takes a second step, here
// STEP + 1, reported when the iteration does not settle, which tells that fault from a value the
// formula cannot use.
constexpr int STEP = 4999;

struct FormulaCase {
  const char* what;
  std::function<Single()> value;
  double expected;
  // With 0 the result must match exactly. Decimal fractions are then written as floats: the double
  // 0.04 differs from the Single nearest to it, 0.04f does not.
  double tolerance;
};

// The builds differ in the striking distance, 10 or 8 times I^0.65, and in the attraction width:
// 28 x 40^0.6 = 256.09 in 1.7, 4 x 40^1.09 = 223.00 in 1.6. Z takes the corona and bundle radius
// together, 0.2051 + 0.21212 = 0.41722, and Ic follows as 2 x 1755 / 319.34 = 10.991. An angle of
// -0.1475 must become -0.15, so the cut does not go towards zero.
TEST(LightningFormulas, StatedFigures) {
  const FormulaSwitches& b17 = build_1_7().formulas;
  const FormulaSwitches& b16 = build_1_6().formulas;
  const FormulaCase cases[] = {
      {"P(0)", [] { return stroke_probability(0, STEP); }, 1.0, 0},
      {"P(31)", [] { return stroke_probability(31, STEP); }, 0.5, 0},
      {"P(100)", [] { return stroke_probability(100, STEP); }, 0.0454, 5e-5},
      {"Ng(40)", [] { return flash_density_from_thunder_days(40, STEP); }, 4.0238, 5e-5},
      {"Ng(1)", [] { return flash_density_from_thunder_days(1, STEP); }, 0.04f, 0},
      {"Td(100 h)", [] { return thunder_days_from_hours(100, STEP); }, 73.16, 5e-3},
      {"Td(10 h)", [] { return thunder_days_from_hours(10, STEP); }, 9.644217491, 1e-9},
      {"rs(1)", [&] { return striking_distance(1, b17, STEP); }, 10, 0},
      {"rs(10)", [&] { return striking_distance(10, b17, STEP); }, 44.67, 5e-3},
      {"rs(1) 1.6", [&] { return striking_distance(1, b16, STEP); }, 8, 0},
      {"rs(10) 1.6", [&] { return striking_distance(10, b16, STEP); }, 8 * 4.4668359, 1e-4},
      {"W(40)", [&] { return attraction_width(40, b17, STEP); }, 256.09, 5e-3},
      {"W(40) 1.6", [&] { return attraction_width(40, b16, STEP); }, 223.0003, 1e-3},
      {"V6(3)", [] { return flashover_strength_6us(3, STEP); }, 1755, 0},
      {"V2(3)", [] { return flashover_strength_2us(3, STEP); }, 2460, 0},
      {"Rc(1755, 30.8)", [] { return find_corona_radius(1755, 30.8f, STEP, STEP + 1); }, 0.2051,
       5e-5},
      {"Z", [] { return surge_impedance(30.8f, 0.41722f, 0.21212f, STEP); }, 319.34, 5e-3},
      {"Ic", [] { return critical_current(1755, 319.34f, STEP); }, 10.991, 5e-4},
      {"17.1024 deg", [] { return degrees_cut_to_hundredths(0.298493f, STEP); }, 17.10f, 0},
      {"-0.1475 deg", [] { return degrees_cut_to_hundredths(-0.0025744f, STEP); }, -0.15f, 0},
  };
  for (const FormulaCase& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}

TEST(LightningFormulas, ThunderDaysFromTenHoursIsStoredExactly) {
  // 9.644218 is only its 7-digit rounding.
  EXPECT_EQ(thunder_days_from_hours(10, STEP), 9.644217491f);
  EXPECT_EQ(static_cast<double>(thunder_days_from_hours(10, STEP)), 9.6442174911499023);
}

// The change drops below 0.002 after two steps (0.2, 0.20419, 0.20493), so a search that tested
// after every step would stop there. The exact comparison at the end catches that.
TEST(LightningFormulas, CoronaRadiusIsTakenAfterWholeBlocksOfSixSteps) {
  // Six steps by hand from 0.2 m: the first block already settles.
  Single r = 0.2f;
  Single change = 0;
  for (int i = 0; i < 6; ++i) {
    // Worked in long double and rounded to Single once per step; the exact match below depends on
    // rounding at the same points.
    const auto next = static_cast<Single>(1755.0L / (1500 * std::log(2 * 30.8L / r)));
    change = static_cast<Single>(std::fabs(static_cast<long double>(next) - r));
    r = next;
  }
  ASSERT_LE(change, 0.002f);
  EXPECT_EQ(find_corona_radius(1755, 30.8f, STEP, STEP + 1), r);
}

TEST(LightningFormulas, CoronaIterationIsBoundedInBlocks) {
  // Just below the largest voltage that a sheath at 1 m can hold (1500 x 2h
  // / e kV) the iteration creeps: it takes more than one block to settle.
  const Single voltage = 1500 * 0.73f;
  const Single r = find_corona_radius(voltage, 1, STEP, STEP + 1);
  // Puts the radius back into R ln(2h / R) = V / 1500, with h = 1. Near the solution, about 0.646,
  // each step still leaves some 0.88 of the distance.
  EXPECT_NEAR(r * std::log(2 / r), 0.73, 2e-3);
  // The last argument limits the search to one block, so it fails with the second step number.
  testing::expect_run_time_error(STEP + 1, error_code::illegal_function_call,
                                 [&] { find_corona_radius(voltage, 1, STEP, STEP + 1, 1); });
}

// The count is rounded first, with ties to even: 2.4 counts as 2 and 4.5 as 4. Outside 1 to 4 the
// radius for four is used and the flag set. For two, sqrt(0.015 x 0.457) = 0.08279.
TEST(LightningFormulas, BundleRadiusOfOneToFourSubconductors) {
  struct Case {
    Single count;
    double radius;
    bool assumed;
  } cases[] = {{1, 0.015, false},      {2, 0.08279, false},   {3, 0.14632, false},
               {4, 0.21212, false},    {5, 0.21212, true},    {0, 0.21212, true},
               {2.4f, 0.08279, false}, {4.5f, 0.21212, false}};
  for (const Case& c : cases) {
    const BundleRadius b = bundle_radius(c.count, 30, 457, STEP);
    EXPECT_NEAR(b.radius, c.radius, 5e-6) << c.count;
    EXPECT_EQ(b.count_assumed, c.assumed) << c.count;
  }
}

// With 1755 kV at 0.4 m the search goes from 0.2 to 1.17 / ln 4 = 0.844, which is above 2h = 0.8;
// the next radius is negative and its logarithm fails. At 0 kV the radius becomes 0 and the
// following step divides by it. The overflow case gives 820 x 1e37, beyond single precision.
TEST(LightningFormulas, ValuesTheFormulasCannotUseAreRunTimeErrors) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int step;
    int code;
  } cases[] = {
      // No corona sheath fits: V / 1500 above 2h / e; the radius runs away
      // until the logarithm has no value.
      {"corona without a solution", [] { find_corona_radius(1755, 0.4f, STEP, STEP + 1); }, STEP,
       error_code::illegal_function_call},
      {"corona at height 0", [] { find_corona_radius(1755, 0, STEP, STEP + 1); }, STEP,
       error_code::illegal_function_call},
      {"corona of 0 kV", [] { find_corona_radius(0, 30, STEP, STEP + 1); }, STEP,
       error_code::division_by_zero},
      {"surge impedance of radius 0", [] { surge_impedance(30, 0, 0.2f, STEP); }, STEP,
       error_code::division_by_zero},
      {"surge impedance at height 0", [] { surge_impedance(0, 0.4f, 0.2f, STEP); }, STEP,
       error_code::illegal_function_call},
      {"critical current at 0 ohm", [] { critical_current(1755, 0, STEP); }, STEP,
       error_code::division_by_zero},
      {"negative current", [] { stroke_probability(-1, STEP); }, STEP,
       error_code::illegal_function_call},
      {"negative thunder days", [] { flash_density_from_thunder_days(-1, STEP); }, STEP,
       error_code::illegal_function_call},
      {"negative height", [] { attraction_width(-1, build_1_7().formulas, STEP); }, STEP,
       error_code::illegal_function_call},
      {"overflow", [] { flashover_strength_2us(1.0e37f, STEP); }, STEP, error_code::overflow},
  };
  for (const auto& c : cases) {
    testing::expect_run_time_error(
        c.step, c.code, [&] { c.call(); }, c.what);
  }
}

}  // namespace
}  // namespace taven
