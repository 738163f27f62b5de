// Insulation strength, surge impedances and travel times of the backflash
// model.
#include "calculation/backflash/surge_quantities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculation/backflash/steps.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

LineData base_case() {
  LineData line;
  load_base_case(line, "BASE");
  return line;
}

// Runs the chain in the order its arguments force: travel time, flashover voltages, surge
// quantities. Faults are not caught, which the degenerate cases below rely on.
SurgeQuantities base_quantities(const LineData& line,
                                const FormulaSwitches& build = build_1_7().formulas) {
  return surge_quantities(line, 40, flashover_voltages(line, span_travel_time(line), build));
}

TEST(SurgeQuantities, BaseCase) {
  const LineData line = base_case();
  const Single ts = span_travel_time(line);
  // A span of 270 takes exactly 1 µs, so 1.1111 is the time for 300.
  EXPECT_NEAR(ts, 1.1111, 5e-5);
  const FlashoverVoltages f = flashover_voltages(line, ts, build_1_7().formulas);
  // The span formula at twice the travel time: 400 + 710 x 2.2222^-0.75 is 790.1 per metre, and 3
  // m of insulation give 2370.3.
  EXPECT_NEAR(f.at_2us[1], 2370.3, 0.05);
  EXPECT_EQ(f.at_6us[1], 1755);
  const SurgeQuantities q = surge_quantities(line, 40, f);
  const struct {
    const char* what;
    Single value;
    double expected;
    // Half a unit in the last digit of the expected figure, so a row passes only if it agrees to
    // every digit written. The system value can be checked by hand: (407.34 + 155.58) / 2 =
    // 281.46.
    double tolerance;
  } cases[] = {
      {"corona voltage", q.corona_voltage, 4266.5, 0.05},
      {"corona radius", q.corona_radius, 0.5766, 5e-5},
      {"self", q.sw_self_impedance, 407.34, 5e-3},
      {"mutual", q.sw_mutual_impedance, 155.58, 5e-3},
      {"system", q.sw_impedance, 281.46, 5e-3},
      {"C1", q.coupling_factor[1], 0.5023, 5e-5},
      {"C2", q.coupling_factor[2], 0.5447, 5e-5},
      {"C3", q.coupling_factor[3], 0.5023, 5e-5},
      {"tower", q.tower.surge_impedance, 134.77, 5e-3},
      {"tower time", q.tower.travel_time, 0.1569, 5e-5},
      {"crossarm time", q.crossarm_travel_time[2], 0.0196, 5e-5},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;
  // Mirrored phases under mirrored shield wires couple alike.
  EXPECT_EQ(q.coupling_factor[1], q.coupling_factor[3]);
  EXPECT_EQ(q.crossarm_travel_time[1], q.crossarm_travel_time[3]);
}

// In build 1.7 the span formula takes over at a travel time of 1 µs, that value included; shorter
// spans get the flat 820. At the boundary the formula gives 822.2, so the spans 270 and 269 tell
// the two branches apart.
TEST(SurgeQuantities, TwoMicrosecondStrengthDependsOnTheSpan) {
  struct Case {
    Single span;
    const BuildProfile* build;
    double per_metre;
  } cases[] = {
      {270, &build_1_7(), 400 + 710 * std::pow(2.0, -0.75)},  // exactly 1 µs
      {269, &build_1_7(), 820},
      {300, &build_1_6(), 820},  // build 1.6: 820 kV/m whatever the span
      {200, &build_1_7(), 820},
  };
  for (const Case& c : cases) {
    LineData line = base_case();
    line.span_length = c.span;
    const Single ts = span_travel_time(line);
    const FlashoverVoltages f = flashover_voltages(line, ts, c.build->formulas);
    // Dividing by the 3 m insulation length turns the voltage back into a strength per metre.
    EXPECT_NEAR(f.at_2us[2] / 3, c.per_metre, 1e-3) << c.span;
  }
  LineData line = base_case();
  line.span_length = 270;
  // Exact on purpose: a travel time rounded to just under 1 would move the 270 case above into the
  // flat branch.
  EXPECT_EQ(span_travel_time(line), 1);
  EXPECT_NEAR(400 + 710 * std::pow(2.0, -0.75), 822.2, 0.05);
}

// The times 40 / 255 are the tower height at 85 % of light speed, 300 m/µs. Type 4 reproduces the
// base case's tower figures.
TEST(SurgeQuantities, TowerTypes) {
  struct Case {
    Single type;
    double impedance;
    double travel_time;
  } cases[] = {
      {1, 159.25, 40 / 255.0}, {2, 71.15, 0.1396}, {3, 182.13, 40 / 255.0}, {4, 134.77, 0.1569}};
  for (const Case& c : cases) {
    LineData line = base_case();
    line.tower_type = c.type;
    const TowerSurge t = tower_surge(line);
    EXPECT_NEAR(t.surge_impedance, c.impedance, 5e-3) << c.type;
    EXPECT_NEAR(t.travel_time, c.travel_time, 5e-5) << c.type;
  }
  LineData h_frame = base_case();
  h_frame.tower_type = 2;
  const TowerSurge t = tower_surge(h_frame);
  // The two paths act in parallel: 140.54 x 144.10 / (140.54 + 144.10) = 71.15, the type 2
  // impedance in the table above.
  EXPECT_NEAR(t.first_path_impedance, 140.54, 5e-3);
  EXPECT_NEAR(t.second_path_impedance, 144.10, 5e-3);
  EXPECT_NEAR(t.first_path_time, 40 / 300.0, 1e-7);  // full light speed
  EXPECT_NEAR(t.second_path_time, 44 / 300.0, 1e-7);
}

TEST(SurgeQuantities, OneShieldWireCouplesThroughItsOwnImpedances) {
  LineData line = base_case();
  line.shield_wire_count = 1;
  const SurgeQuantities q = base_quantities(line);
  EXPECT_EQ(q.sw_impedance, q.sw_self_impedance);
  EXPECT_EQ(q.sw_mutual_impedance, 0);
  for (int j = 1; j <= 3; ++j) {
    // The quotient is formed in long double and narrowed once, because the comparison is exact.
    // With one wire, only row 1 of the phase impedances enters.
    EXPECT_EQ(q.coupling_factor[j],
              static_cast<Single>(static_cast<long double>(q.phase_sw_impedance[1][j]) /
                                  q.sw_self_impedance))
        << j;
  }
}

// Each case spoils one thing in an otherwise good line, so the step in the error shows which
// calculation met it first. A tower type between two whole numbers is a fault; it is not rounded
// to a neighbour.
TEST(SurgeQuantities, DegenerateGeometryIsARunTimeError) {
  struct Case {
    const char* what;
    void (*change)(LineData&);
    int step;
    int code;
  } cases[] = {
      {"shield wires at one position", [](LineData& l) { l.shield_wire_x[2] = l.shield_wire_x[1]; },
       backflash_step::sw_mutual_impedance, 11},
      {"phase at a shield wire",
       [](LineData& l) {
         // Both coordinates must match to bring the distance to zero; with x alone the phase would
         // merely hang below the wire.
         l.phase_x[1] = l.shield_wire_x[1];
         l.phase_height[1] = l.shield_wire_height[1];
       },
       backflash_step::phase_sw_impedance, 11},
      {"tower type 5", [](LineData& l) { l.tower_type = 5; }, backflash_step::tower_type, 5},
      {"tower type 2.5", [](LineData& l) { l.tower_type = 2.5f; }, backflash_step::tower_type, 5},
      {"tower height 0", [](LineData& l) { l.tower_height = 0; },
       backflash_step::waist_mean_radius_ratio, 11},
      {"shield wire diameter 0", [](LineData& l) { l.shield_wire_diameter = 0; },
       backflash_step::sw_self_impedance, 11},
      {"conical base 0",
       [](LineData& l) {
         // The type is set as well because the tower dimensions are used differently by type: the
         // same zero base diameter fails at another step under type 2.
         l.tower_type = 1;
         l.tower_base_diameter = 0;
       },
       backflash_step::conical_impedance, 11},
      {"cylinder width 0",
       [](LineData& l) {
         l.tower_type = 3;
         l.tower_mid_width = 0;
       },
       backflash_step::cylinder_impedance, 11},
      {"H-frame downlead 0",
       [](LineData& l) {
         l.tower_type = 2;
         l.tower_base_diameter = 0;
       },
       backflash_step::hframe_first_impedance, 11},
      {"thirteen phases", [](LineData& l) { l.phase_count = 13; }, backflash_step::phase_rows, 9},
  };
  for (const Case& c : cases) {
    LineData line = base_case();
    c.change(line);
    testing::expect_run_time_error(
        c.step, c.code, [&] { base_quantities(line); }, c.what);
  }
}

}  // namespace
}  // namespace taven
