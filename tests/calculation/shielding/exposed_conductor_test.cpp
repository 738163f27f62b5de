// The electrogeometric exposure of one conductor: the worked example
// quantity by quantity, the angle cases and the faults.
#include "calculation/shielding/exposed_conductor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/shielding/shielding_setup.h"
#include "calculation/shielding/steps.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

LineData base_case_with_sags() {
  LineData line;
  load_base_case(line, "BASE");
  line.conductor_sag = 6.3f;
  line.shield_wire_sag = 4.05f;
  return line;
}

// k is a slot in the list of exposed conductors, not a conductor number: slot 2 holds conductor 3.
// Heights and numbers are taken from the line here, so a test that changes those in the line must
// do so before this call. Beta is set by hand to 22 / 30.8, the value beta_guess gives for this
// height.
ExposedConductorInput worked_example_input(const LineData& line, int k) {
  const ShieldWireGeometry g = shield_wire_geometry(line, build_1_7().formulas);
  ExposedConductorInput in = exposed_conductor_input(line, k, g);
  in.beta = 0.7142857f;
  return in;
}

// Pi cut to five decimals is less than one part in a million off, far inside the angle tolerances
// below.
constexpr double RAD = 3.14159 / 180;

TEST(ExposedConductor, WorkedExampleQuantityByQuantity) {
  const LineData line = base_case_with_sags();
  const ExposedConductorInput in = worked_example_input(line, 1);
  EXPECT_EQ(in.conductor, 1);
  EXPECT_EQ(in.shield, 1);
  EXPECT_NEAR(in.conductor_avg_height, 30.8, 1e-5);
  EXPECT_NEAR(in.sw_avg_height, 37.3, 1e-5);
  EXPECT_EQ(in.insulation_cfo, 1755);
  const ConductorExposure e = evaluate_exposed_conductor(in, line, build_1_7().formulas);
  // Assertions, because the quantities below mean little unless the conductor was treated and
  // found exposed.
  ASSERT_TRUE(e.treated);
  ASSERT_TRUE(e.exposed);
  // The rows build on each other. With rc = 47.50, beta rc is 33.93, so A = 47.50² - (33.93 -
  // 30.8)² and B is the same with 37.3. Alpha is the arctangent of 2 / 6.5, the sideways offset
  // over the height difference. The contribution is 0.40238 x 3.114 / 2 x (0.93678 - 0.41559) =
  // 0.3265.
  const struct {
    const char* what;
    Single value;
    double expected;
    double tolerance;
  } cases[] = {
      {"corona radius", e.corona_radius, 0.2051, 5e-5},
      {"bundle radius", e.bundle_radius, 0.21212, 5e-6},
      {"Z", e.surge_impedance, 319.34, 5e-3},
      {"Ic", e.critical_current, 10.991, 5e-4},
      {"rc", e.striking_distance, 47.50, 5e-3},
      {"A", e.conductor_reach_sq, 2246.4, 0.05},
      {"B", e.shield_reach_sq, 2244.8, 0.05},
      {"X", e.reach_difference, -0.0167, 5e-5},
      {"theta", e.required_shield_angle, -0.1475 * RAD, 5e-5 * RAD},
      {"alpha", e.actual_shield_angle, 17.1027 * RAD, 5e-4 * RAD},
      {"a", e.conductor_shield_distance, 6.8007, 5e-5},
      {"Dc", e.exposure_width, 3.114, 5e-4},
      {"rgm", e.max_striking_distance, 81.03, 5e-3},
      {"Imax", e.max_current, 35.34, 5e-3},
      {"P(Ic)", e.probability_at_critical, 0.93678, 5e-6},
      {"P(Imax)", e.probability_at_max, 0.41559, 5e-6},
      {"contribution", e.contribution, 0.3265, 5e-5},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;
  // The degree fields hold hundredths: -0.1475 becomes -0.15, not -0.14, and 17.1027 becomes
  // 17.10.
  EXPECT_EQ(e.required_angle_degrees, -0.15f);
  EXPECT_EQ(e.actual_angle_degrees, 17.10f);

  // Conductor 3 behind shield wire 2 mirrors conductor 1.
  const ConductorExposure mirrored =
      evaluate_exposed_conductor(worked_example_input(line, 2), line, build_1_7().formulas);
  // Exact equality holds because the mirrored geometry feeds the same numbers through the same
  // steps.
  EXPECT_EQ(mirrored.contribution, e.contribution);
  EXPECT_NEAR(e.contribution + mirrored.contribution, 0.653, 5e-4);
}

TEST(ExposedConductor, SignOfTheActualShieldAngleAndExposure) {
  struct Case {
    const char* what;
    Single phase_x;
    Single shield_wire_x;
    // False covers zero as well as negative angles; the conductor directly below its wire is
    // pinned to exactly 0 after the loop.
    bool positive_alpha;
    bool exposed;
  } cases[] = {
      {"directly below", 3, 3, false, false},
      {"shield wire farther out", -2, -3, false, false},
      {"opposite sides, same distance", 3, -3, true, true},
      {"conductor outside", -5, -3, true, true},
  };
  for (const Case& c : cases) {
    LineData line = base_case_with_sags();
    // Both positions are changed before the input is built, so the geometry and the evaluation see
    // the same line.
    line.phase_x[1] = c.phase_x;
    line.shield_wire_x[1] = c.shield_wire_x;
    const ConductorExposure e =
        evaluate_exposed_conductor(worked_example_input(line, 1), line, build_1_7().formulas);
    ASSERT_TRUE(e.treated) << c.what;
    EXPECT_EQ(e.actual_shield_angle > 0, c.positive_alpha) << c.what;
    EXPECT_EQ(e.exposed, c.exposed) << c.what;
    if (!c.exposed) {
      EXPECT_EQ(e.contribution, 0) << c.what;
    }
  }
  LineData below = base_case_with_sags();
  below.phase_x[1] = 3;
  below.shield_wire_x[1] = 3;
  const ConductorExposure e =
      evaluate_exposed_conductor(worked_example_input(below, 1), below, build_1_7().formulas);
  EXPECT_EQ(e.actual_shield_angle, 0);
  EXPECT_EQ(e.actual_angle_degrees, 0);
}

TEST(ExposedConductor, BothAnglesNegativeIsNotExposed) {
  // The shield wire farther out and the required angle more negative still:
  // alpha - theta > 0 but alpha < 0.
  LineData line = base_case_with_sags();
  // Alpha is about -0.9 degrees, from an offset of 0.1 over 6.5. With beta at 0.6, theta falls to
  // about -6.7 degrees, so alpha exceeds theta by nearly 6 degrees and only the sign of alpha can
  // rule out exposure.
  line.phase_x[1] = -2.9f;
  line.shield_wire_x[1] = -3;
  ExposedConductorInput in = worked_example_input(line, 1);
  in.beta = 0.6f;  // the ground line below the conductor: the shield wire's arc reaches less far
  const ConductorExposure e = evaluate_exposed_conductor(in, line, build_1_7().formulas);
  // These assertions prove that the case is the intended one; without them the test could pass for
  // another reason.
  ASSERT_TRUE(e.treated);
  ASSERT_LT(e.actual_shield_angle, 0);
  ASSERT_GT(e.actual_shield_angle - e.required_shield_angle, 0);
  EXPECT_FALSE(e.exposed);
  EXPECT_EQ(e.contribution, 0);
}

TEST(ExposedConductor, ExposureWidthFormulaFollowsTheGroundLine) {
  // beta rc at or above hc takes the arc's horizontal reach at beta rc; below
  // hc, rc plus rc sin(omega).
  const LineData line = base_case_with_sags();
  // One beta for each branch: 0.7142857 x 47.5 = 33.9 lies above the conductor's 30.8, and 0.6 x
  // 47.5 = 28.5 lies below it.
  for (const Single beta : {0.7142857f, 0.6f}) {
    ExposedConductorInput in = worked_example_input(line, 1);
    in.beta = beta;
    const ConductorExposure e = evaluate_exposed_conductor(in, line, build_1_7().formulas);
    ASSERT_TRUE(e.exposed) << beta;
    const long double rc = e.striking_distance;
    const long double side = rc * std::sin(static_cast<long double>(e.exposure_angle));
    const long double v = e.ground_ratio;
    const bool above = static_cast<long double>(beta) * rc >= in.conductor_avg_height;
    // Checks that the two betas really fall on different sides, so that neither branch goes
    // untested.
    EXPECT_EQ(above, beta > 0.7f) << beta;
    // The arctangent of v / sqrt(1 - v²) is the arcsine of v. The cosine of that equals sqrt(1 -
    // v²), but the shorter form could differ in the last bit, and the comparison below is exact.
    const long double expected =
        above ? rc * std::cos(std::atan(v / std::sqrt(1 - v * v))) + side : side + rc;
    EXPECT_EQ(e.exposure_width, static_cast<Single>(expected)) << beta;
  }
}

TEST(ExposedConductor, ArcsThatMissTheGroundLineCannotBeTreated) {
  // A beta so small that beta rc - hc exceeds rc in size: A is not positive.
  const LineData line = base_case_with_sags();
  ExposedConductorInput in = worked_example_input(line, 1);
  // Beta rc is then -23.75, which is 54.55 below the conductor and more than the 47.5 of rc, so A
  // is about 2256 - 2976 = -720. This comes back as an untreated result, not as a run-time error.
  in.beta = -0.5f;
  const ConductorExposure e = evaluate_exposed_conductor(in, line, build_1_7().formulas);
  EXPECT_FALSE(e.treated);
  EXPECT_LE(e.conductor_reach_sq, 0);
}

TEST(ExposedConductor, DegenerateGeometryIsARunTimeError) {
  struct Case {
    const char* what;
    // Takes both the line and the input, since the averaged heights and the insulation strength
    // have already been copied into the input by the time it runs.
    void (*change)(LineData&, ExposedConductorInput&);
    int step;
    int code;
  } cases[] = {
      {"equal heights",
       [](LineData&, ExposedConductorInput& in) { in.sw_avg_height = in.conductor_avg_height; },
       shielding_step::required_shield_angle, 11},
      {"conductor and shield wire two striking distances apart",
       [](LineData& line, ExposedConductorInput&) { line.phase_x[1] = -120; },
       shielding_step::exposure_angle, 5},
      {"conductor at height 0",
       [](LineData&, ExposedConductorInput& in) { in.conductor_avg_height = 0; },
       shielding_step::conductor_corona_radius, 5},
      {"no insulation", [](LineData&, ExposedConductorInput& in) { in.insulation_cfo = 0; },
       shielding_step::conductor_corona_radius, 11},
      {"conductor diameter 0",
       [](LineData& line, ExposedConductorInput&) { line.conductor_diameter = 0; },
       shielding_step::conductor_surge_impedance, 11},
  };
  for (const Case& c : cases) {
    LineData line = base_case_with_sags();
    ExposedConductorInput in = worked_example_input(line, 1);
    // Runs after the input is built, so a change to the line reaches only what the evaluation
    // reads from the line itself, such as the phase position and the conductor diameter.
    c.change(line, in);
    testing::expect_run_time_error(
        c.step, c.code, [&] { evaluate_exposed_conductor(in, line, build_1_7().formulas); },
        c.what);
  }
}

TEST(ShieldingSetup, StrokesToTheLineAndTheBetaGuess) {
  LineData line = base_case_with_sags();
  const ShieldWireGeometry g = shield_wire_geometry(line, build_1_7().formulas);
  EXPECT_EQ(g.sw_tower_height, 40);
  EXPECT_NEAR(g.ground_flash_density, 4.0238, 5e-5);
  // A tenth of the flash density times the height term plus the wire separation: 0.40238 x (256.09
  // + 6) = 105.46, where 256.09 is 28 x 40^0.6.
  EXPECT_NEAR(g.strokes_to_line, 105.46, 5e-3);
  // Build 1.6: 4 h^1.09 at the sag-corrected mean height, 37.3 m.
  const ShieldWireGeometry g16 = shield_wire_geometry(line, build_1_6().formulas);
  EXPECT_NEAR(g16.strokes_to_line, 0.40238 * (4 * std::pow(37.3, 1.09) + 6), 5e-3);
  // One shield wire: no separation term, whatever the second slot holds.
  line.shield_wire_count = 1;
  const ShieldWireGeometry one = shield_wire_geometry(line, build_1_7().formulas);
  EXPECT_EQ(one.separation, 0);
  EXPECT_NEAR(one.strokes_to_line, 0.40238 * 256.09, 5e-3);

  // The guess is 22 / height held between 0.6 and 0.9: height 22 would give 1 and is cut to 0.9,
  // 50 would give 0.44 and is raised to 0.6. A negative height also ends at 0.6, while 0 is an
  // error.
  const struct {
    Single height;
    Single beta;
  } guesses[] = {{22, 0.9f}, {50, 0.6f}, {30.8f, 0.7142857f}, {-3, 0.6f}, {30, 0.73333333f}};
  for (const auto& g2 : guesses) EXPECT_FLOAT_EQ(beta_guess(g2.height), g2.beta) << g2.height;
  EXPECT_THROW(beta_guess(0), RunTimeError);
}

TEST(ShieldingSetup, NumbersOutsideTheirTablesAreError9) {
  struct Case {
    const char* what;
    void (*change)(LineData&);
    // The slot to look up. It is 0 for three shield wires because that fault already arises in the
    // geometry, before the slot is used.
    int k;
    int step;
  } cases[] = {
      {"phase 13", [](LineData& l) { l.exposed_phase[1] = 13; }, 1,
       shielding_step::exposed_conductor},
      {"phase -1", [](LineData& l) { l.exposed_phase[1] = -1; }, 1,
       shielding_step::exposed_conductor},
      {"shield wire 3", [](LineData& l) { l.nearest_shield[2] = 3; }, 2,
       shielding_step::exposed_shield},
      {"fifth exposed conductor", [](LineData&) {}, 5, shielding_step::exposed_conductor},
      {"three shield wires", [](LineData& l) { l.shield_wire_count = 3; }, 0,
       shielding_step::sw_height_sum},
  };
  for (const Case& c : cases) {
    LineData line = base_case_with_sags();
    c.change(line);
    testing::expect_run_time_error(
        c.step, error_code::subscript_out_of_range,
        [&] {
          // The geometry is computed inside the checked call because one of the cases fails there
          // and not in the lookup.
          const ShieldWireGeometry g = shield_wire_geometry(line, build_1_7().formulas);
          exposed_conductor_input(line, c.k, g);
        },
        c.what);
  }
  // Slot 0 and the last slots are inside their tables; 12.4 rounds to 12.
  LineData line = base_case_with_sags();
  line.exposed_phase[1] = 12.4f;
  line.nearest_shield[1] = 0;
  const ExposedConductorInput in =
      exposed_conductor_input(line, 1, shield_wire_geometry(line, build_1_7().formulas));
  EXPECT_EQ(in.conductor, 12);
  EXPECT_EQ(in.shield, 0);
}

}  // namespace
}  // namespace taven
