// Whole calculation runs: the results file and the screens of the three
// stages against golden files, in both builds, with and without shield
// wires; the run in English units; menu choice 5.
#include "program/calculation_stages/calculation_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "calculation/results/line_rates.h"
#include "program/calculation_stages/run_fixture.h"
#include "program/main_menu.h"

namespace taven {
namespace {

using testing::base_case_with_sags;
using testing::CalculationRun;
using testing::expect_golden;

struct GoldenCase {
  const char* name;
  bool shield_wires;
  // Keys up to each stage's key wait (the script runs out there).
  const char* to_shielding_wait;
  const char* to_backflash_wait;  // nullptr: the stage has no wait
  const char* to_final_wait;
  const char* whole_run;
};

void check_golden_run(const GoldenCase& c, const BuildProfile& build) {
  LineData line = base_case_with_sags(build);
  if (!c.shield_wires) line.shield_wire_count = 0;
  const std::string prefix =
      std::string("calculation/") + c.name + "_" + std::string(build.program_name);

  CalculationRun shielding(line, c.to_shielding_wait, build);
  EXPECT_FALSE(shielding.run());
  expect_golden(prefix + "_shielding_screen.txt", shielding.program.screen());
  if (c.to_backflash_wait != nullptr) {
    CalculationRun backflash(line, c.to_backflash_wait, build);
    EXPECT_FALSE(backflash.run());
    expect_golden(prefix + "_backflash_screen.txt", backflash.program.screen());
  }
  CalculationRun final_screen(line, c.to_final_wait, build);
  EXPECT_FALSE(final_screen.run());
  expect_golden(prefix + "_final_screen.txt", final_screen.program.screen());

  CalculationRun whole(line, c.whole_run, build);
  ASSERT_TRUE(whole.run());
  EXPECT_EQ(whole.program.device.keys_left(), 0u);
  EXPECT_FALSE(whole.program.state.writing_results_file);
  EXPECT_FALSE(whole.program.state.results_file);
  expect_golden(prefix + "_results.txt", whole.results());
}

TEST(CalculationRun, GoldenBaseCaseRun) {
  const GoldenCase c{"base_case", true, "\r\r", "\r\r ", "\r\r  ", "\r\r   "};
  for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) check_golden_run(c, *build);
}

TEST(CalculationRun, GoldenRunWithoutShieldWires) {
  // No BETA dialog and no backflash key wait.
  const GoldenCase c{"no_shield_wires", false, "", nullptr, " ", "  "};
  for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) check_golden_run(c, *build);
}

}  // namespace
}  // namespace taven

namespace taven {
namespace {

// A line in feet and inches: the base case's metric values times 3.28
// (lengths) and divided by 25.4 (spacing and diameters).
LineData english_line() {
  LineData line = base_case_with_sags(build_1_7());
  line.unit_system = 1;
  to_english_units(line);
  return line;
}

TEST(CalculationRun, EnglishUnitsRunOnTheConvertedValuesAndComeBack) {
  const LineData english = english_line();
  LineData metric = english;
  to_metric_units(metric);
  metric.unit_system = 2;
  CalculationRun in_feet(english, "\r\r   ", build_1_7());
  CalculationRun in_metres(metric, "\r\r   ", build_1_7());
  ASSERT_TRUE(in_feet.run());
  ASSERT_TRUE(in_metres.run());
  EXPECT_EQ(in_feet.results(), in_metres.results());
  EXPECT_EQ(in_feet.program.screen(), in_metres.program.screen());
  // The data set holds feet and inches again: each field divided and
  // multiplied by the same factor, each result in single precision.
  LineData round_trip = metric;
  round_trip.unit_system = 1;
  to_english_units(round_trip);
  EXPECT_EQ(in_feet.program.state.line, round_trip);
  EXPECT_NEAR(in_feet.program.state.line.phase_height[1], english.phase_height[1], 1e-4);
  EXPECT_NEAR(in_feet.program.state.line.conductor_diameter, english.conductor_diameter, 1e-6);
  // A metric run converts nothing.
  EXPECT_EQ(in_metres.program.state.line, metric);
}

TEST(CalculationRun, AnyUnitFlagOtherThanTwoIsConvertedBothWays) {
  // A flag of 0 or 1.5 (a damaged file) is run in metres as if in feet and
  // comes back in the units it held: it does not shrink with every run.
  for (const Single flag : {0.0f, 1.5f}) {
    LineData line = english_line();
    line.unit_system = flag;
    CalculationRun run(line, "\r\r   ", build_1_7(), false);
    ASSERT_TRUE(run.run()) << flag;
    const LineData& after = run.program.state.line;
    EXPECT_EQ(after.unit_system, flag);
    EXPECT_NEAR(after.phase_height[1], line.phase_height[1], 1e-4) << flag;
    EXPECT_NEAR(after.span_length, line.span_length, 1e-3) << flag;
  }
}

TEST(CalculationRun, MenuChoiceFiveRunsTheWholeSequence) {
  // Drive A, choice 5, no data saved, output to RUN.OUT, the BETA guess
  // accepted, a key at each stage, then 6 at the menu.
  testing::ScriptedProgram p("\r5\rn\ry\rRUN.OUT\r\r\r   6\r");
  p.state.line = base_case_with_sags(build_1_7());
  int status = -1;
  ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.at(15, 8, 33), "5. RUN PROGRAM with Current Data.");
  EXPECT_FALSE(p.state.writing_results_file);
  EXPECT_EQ(p.state.rates.shielding_failure_rate, 0.65f);  // cut by the final results
  expect_golden("calculation/base_case_taven_results.txt",
                testing::read_file(p.scratch.path() / "RUN.OUT"));
}

TEST(CalculationRun, FinalResultsLinesAsPrinted) {
  struct Case {
    Single backflash;
    Single shielding;
    const char* lines[6];
  } cases[] = {
      {0.5f, 0.653f, {"0.500", "0.800", "0.650", "1.040", "1.150", "1.840"}},
      {0.98765f, 1.23456f, {"0.988", "1.590", "1.230", "1.980", "2.218", "3.570"}},
      {0, 93.23999786f, {"0.000", "0.000", "93.230", "150.100", "93.230", "150.100"}},
      {999.9996f,
       0,
       {"%999.9995727539062 ", "%1609.989990234375 ", "0.000", "0.000", "%999.9995727539062 ",
        "%1609.989990234375 "}},
  };
  const int rows[] = {5, 6, 9, 10, 12, 13};
  for (const Case& c : cases) {
    testing::ScriptedProgram p(" ");
    p.state.rates.backflash_rate = c.backflash;
    p.state.rates.shielding_failure_rate = c.shielding;
    ASSERT_TRUE(p.run([](ProgramState& s) { show_final_results(s); }));
    for (int i = 0; i < 6; ++i) {
      const std::string row = p.row(rows[i]);
      const std::string field = row.substr(27, row.find("  FLASHOVERS") - 27);
      EXPECT_EQ(field.substr(field.find_first_not_of(' ')), c.lines[i]) << c.backflash << " " << i;
    }
    EXPECT_EQ(p.at(16, 1, 25), "HIT ANY KEY FOR MAIN MENU");
  }
}

TEST(CalculationRun, ConsoleFreeFiguresEqualTheInteractiveRun) {
  struct Case {
    const char* what;
    LineData line;
    const char* keys;
  };
  std::vector<Case> cases;
  for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) {
    LineData unshielded = base_case_with_sags(*build);
    unshielded.shield_wire_count = 0;
    LineData one_wire = base_case_with_sags(*build);
    one_wire.shield_wire_count = 1;
    one_wire.nearest_shield[2] = 1;
    LineData dc = base_case_with_sags(*build);
    dc.phase_kind[1] = "DC";
    dc.phase_kind[3] = "DC";
    dc.phase_angle[3] = 180;
    dc.phase_count = 3;
    LineData short_span = base_case_with_sags(*build);
    short_span.span_length = 200;
    short_span.tower_type = 2;
    cases = {{"base case", base_case_with_sags(*build), "\r\r   "},
             {"no shield wires", unshielded, "  "},
             {"twelve phases", testing::twelve_phase_line(*build), "\r\r   "},
             {"one shield wire", one_wire, "\r\r   "},
             {"DC poles", dc, "\r\r   "},
             {"short span, H-frame", short_span, "\r\r   "},
             {"English units", english_line(), "\r\r   "}};
    for (const Case& c : cases) {
      CalculationRun run(c.line, c.keys, *build, false);
      ASSERT_TRUE(run.run()) << c.what;
      LineData metric = c.line;
      if (metric.unit_system != 2) to_metric_units(metric);
      const RunFigures rates = compute_line_rates(metric, 0, build->formulas);
      const ProgramState& s = run.program.state;
      EXPECT_EQ(rates.backflash_rate, s.rates.backflash_rate) << c.what;
      EXPECT_EQ(rates.strokes_to_line, s.rates.strokes_to_line) << c.what;
      EXPECT_EQ(rates.final.shielding_km, s.rates.shielding_failure_rate) << c.what;
      EXPECT_EQ(rates.final.total_km, run.figures.total_km) << c.what;
      EXPECT_EQ(rates.final.total_mi, run.figures.total_mi) << c.what;
      EXPECT_EQ(rates.final.backflash_mi, run.figures.backflash_mi) << c.what;
      EXPECT_EQ(rates.final.shielding_mi, run.figures.shielding_mi) << c.what;
      EXPECT_EQ(rates.unshielded, c.line.shield_wire_count == 0) << c.what;
      EXPECT_GT(rates.final.total_km, 0) << c.what;
    }
  }
  // A BETA typed at the prompt equals the same BETA given to the
  // console-free calculation.
  CalculationRun typed(base_case_with_sags(build_1_7()), "0.8\r   ", build_1_7(), false);
  ASSERT_TRUE(typed.run());
  const RunFigures rates =
      compute_line_rates(base_case_with_sags(build_1_7()), 0.8f, build_1_7().formulas);
  EXPECT_EQ(rates.beta, 0.8f);
  EXPECT_EQ(rates.final.total_km, typed.figures.total_km);
}

TEST(CalculationRun, BatchRunWithEndlessEnterWritesTheSameResultsFile) {
  // The path a non-interactive program takes to the results file: the
  // interactive stages on a scripted console that answers Enter to every
  // key wait.
  CalculationRun batch(base_case_with_sags(build_1_7()), "", build_1_7());
  batch.program.device.set_endless_enter(true);
  ASSERT_TRUE(batch.run());
  expect_golden("calculation/base_case_taven_results.txt", batch.results());
}

}  // namespace
}  // namespace taven
