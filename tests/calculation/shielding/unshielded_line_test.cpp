// The tripout rate of a line without shield wires.
#include "calculation/shielding/unshielded_line.h"

#include <gtest/gtest.h>

#include "calculation/shielding/steps.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

// Runs the whole calculation for a line without shield wires and checks the intermediate results
// as well as the tripout rate. The chain leads from the top phase on either side to their mean
// height and separation, the strokes to the line, the insulation strength, the radii, the surge
// impedance, the critical current and the rate. Each test starts from a fresh base line without
// shield wires and with a sag of 6.3.
LineData unshielded_base_case() {
  LineData line;
  load_base_case(line, "BASE");
  line.shield_wire_count = 0;
  line.conductor_sag = 6.3f;
  return line;
}

// Strokes: 0.40238 x (28 x 35^0.6 + 10) = 99.135. The share of them that trips the line is the
// probability of exceeding the critical current: 1 / (1 + (10.72 / 31)^2.6) = 0.94053.
TEST(UnshieldedLine, WorkedExample) {
  const UnshieldedLine u = compute_unshielded_line(unshielded_base_case(), build_1_7().formulas);
  EXPECT_EQ(u.left_phase, 1);  // the phase on the centreline is not higher
  EXPECT_EQ(u.right_phase, 3);
  EXPECT_EQ(u.top_phase_height, 35);
  EXPECT_EQ(u.top_phase_separation, 10);
  EXPECT_NEAR(u.strokes_to_line, 99.135, 5e-4);
  EXPECT_EQ(u.insulation_cfo, 1755);
  EXPECT_NEAR(u.corona_radius, 0.19967, 5e-6);
  EXPECT_NEAR(u.bundle_radius, 0.21212, 5e-6);
  EXPECT_NEAR(u.surge_impedance, 327.44, 5e-3);
  EXPECT_NEAR(u.critical_current, 10.72, 5e-3);
  EXPECT_NEAR(u.tripout_rate / u.strokes_to_line, 0.94053, 5e-6);
  EXPECT_NEAR(u.tripout_rate, 93.24, 5e-3);
}

// The height is lowered by two thirds of the sag: 35 - 2/3 x 6.3 = 30.8. Build 1.7 keeps 35 for
// the same line.
TEST(UnshieldedLine, Build16TakesTheSagIntoAccount) {
  const UnshieldedLine u = compute_unshielded_line(unshielded_base_case(), build_1_6().formulas);
  EXPECT_NEAR(u.top_phase_height, 30.8, 1e-5);
  EXPECT_NEAR(u.strokes_to_line, 0.40238 * (4 * std::pow(30.8, 1.09) + 10), 5e-3);
}

TEST(UnshieldedLine, SingleConductorsUseTheCoronaRadiusAlone) {
  LineData line = unshielded_base_case();
  line.subconductor_count = 1;
  const UnshieldedLine u = compute_unshielded_line(line, build_1_7().formulas);
  EXPECT_EQ(u.bundle_radius, 0.015f);
  EXPECT_EQ(u.outer_radius, u.corona_radius);
}

// Phase 4 ties with phase 3 in height but has longer insulation, so choosing it would raise the
// mean strength to (1755 + 2340) / 2 = 2047.5.
TEST(UnshieldedLine, EquallyHighPhasesOnOneSideTakeTheLowerNumber) {
  LineData line = unshielded_base_case();
  line.phase_count = 4;
  line.phase_x[4] = 8;
  line.phase_height[4] = 35;
  line.insulation_length[4] = 4;
  const UnshieldedLine u = compute_unshielded_line(line, build_1_7().formulas);
  EXPECT_EQ(u.right_phase, 3);
  EXPECT_EQ(u.top_phase_separation, 10);
  EXPECT_EQ(u.insulation_cfo, 1755);
}

TEST(UnshieldedLine, APhasesOnOneSideLineCountsTheEmptySideAsZero) {
  // All phases at or left of the centreline: the right side counts with
  // position, height and insulation 0, whatever slot 0 holds.
  LineData line = unshielded_base_case();
  line.phase_x = {};
  line.phase_x[0] = 99;  // never read
  line.phase_x[1] = -5;
  line.phase_x[2] = -4;
  line.phase_x[3] = 0;
  line.insulation_length[0] = 7;
  line.phase_height[0] = 50;
  // Height and strength are means of both sides, so the empty side halves them: 35 / 2 = 17.5 and
  // 1755 / 2 = 877.5. Reading slot 0 would give a height of 42.5 instead.
  const UnshieldedLine u = compute_unshielded_line(line, build_1_7().formulas);
  EXPECT_EQ(u.right_phase, 0);
  EXPECT_EQ(u.left_phase, 1);
  EXPECT_EQ(u.top_phase_height, 17.5f);
  EXPECT_EQ(u.top_phase_separation, 5);
  EXPECT_EQ(u.insulation_cfo, 877.5f);
  EXPECT_GT(u.tripout_rate, 0);
}

// Without phases both sides count as zero, and height 0 leaves the corona logarithm without a
// value. Thirteen phases fail earlier, while the top phases are sought.
TEST(UnshieldedLine, ALineWithoutPhasesIsARunTimeError) {
  struct Case {
    const char* what;
    Single phase_count;
    int step;
    int code;
  } cases[] = {{"no phases", 0, shielding_step::unshielded_corona_radius, 5},
               {"thirteen phases", 13, shielding_step::top_phases, 9}};
  for (const Case& c : cases) {
    LineData line = unshielded_base_case();
    line.phase_count = c.phase_count;
    testing::expect_run_time_error(
        c.step, c.code, [&] { compute_unshielded_line(line, build_1_7().formulas); }, c.what);
  }
}

}  // namespace
}  // namespace taven
