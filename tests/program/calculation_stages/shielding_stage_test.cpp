// The shielding stage as the user sees it: the BETA dialog, the angle
// lines, the hand-calculation message and the unshielded tripout line.
#include <gtest/gtest.h>

#include "calculation/results/run_printing.h"
#include "core/build_profile.h"
#include "core/number_format.h"
#include "files/text_file_channel.h"
#include "program/calculation_stages/calculation_run.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

struct Stage {
  explicit Stage(std::string keys, const BuildProfile& build = build_1_7(), bool results = false)
      : p(std::move(keys), build) {
    load_base_case(p.state.line, build.base_case_name);
    p.state.line.conductor_sag = 6.3f;
    p.state.line.shield_wire_sag = 4.05f;
    if (results) {
      p.state.results_file = std::make_unique<TextFileChannel>(p.scratch.path() / "R.OUT",
                                                               TextFileChannel::Mode::create, 1, 1);
      p.state.writing_results_file = true;
    }
  }
  bool run() {
    return p.run([](ProgramState& s) { run_shielding_calculation(s); });
  }
  // Closes the results file and returns its bytes.
  std::string results() {
    p.state.results_file->close(1);
    p.state.results_file.reset();
    p.state.writing_results_file = false;
    return testing::read_file(p.scratch.path() / "R.OUT");
  }
  ScriptedProgram p;
};

TEST(BetaDialog, TheGuessIsOfferedForZeroAndKeptForTheNextRun) {
  Stage s("\r\r ");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.at(3, 1, 41), "Value of BETA (Enter 0 for our guess)? 0 ");
  EXPECT_EQ(s.p.at(5, 1, 42), "Our guess of BETA   =   .7142857313156128 ");
  EXPECT_EQ(s.p.at(6, 1, 15), "Accept (Y/N)? Y");
  EXPECT_EQ(free_format(s.p.state.beta), " .7142857313156128 ");
  EXPECT_EQ(s.p.device.beeps(), 0);
  // The next run offers the value used as the current one.
  ScriptedProgram& p = s.p;
  p.device.type("\r ");
  ASSERT_TRUE(p.run([](ProgramState& st) { run_shielding_calculation(st); }));
  EXPECT_EQ(p.at(3, 1, 57), "Value of BETA (Enter 0 for our guess)? .7142857313156128 ");
  // No guess this time: the angle lines follow the prompt.
  EXPECT_EQ(p.row(4), std::string(80, ' '));
  EXPECT_EQ(p.at(5, 1, 39), "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR");
}

TEST(BetaDialog, ATypedValueIsUsedUnchecked) {
  // No guess, no limits, no accept prompt; a negative BETA puts the ground
  // line below ground, out of the arcs' reach.
  const struct {
    const char* typed;
    int row;
    const char* text;
  } cases[] = {{"0.5", 5, "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR"},
               {"1.5", 5, "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR"},
               {"-2", 4, "IN THIS CASE, GOOD SHIELDING CAN ONLY BE"}};
  for (const auto& c : cases) {
    Stage s(std::string(c.typed) + "\r ");
    ASSERT_TRUE(s.run()) << c.typed;
    EXPECT_EQ(s.p.state.beta, numeric_value(c.typed)) << c.typed;
    EXPECT_EQ(s.p.at(c.row, 1, 39), std::string(c.text).substr(0, 39)) << c.typed;
  }
}

TEST(BetaDialog, AcceptPromptTakesOnlyYOrN) {
  // "yes" and "x" ask again at the same place, without a beep; "n" asks for
  // a new value.
  Stage s("\ryes\rx\rn\r0.65\r ");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.at(6, 1, 15), "Accept (Y/N)? n");
  EXPECT_EQ(s.p.at(7, 1, 30), "Enter NEW value of BETA? 0.65 ");
  EXPECT_EQ(s.p.state.beta, 0.65f);
  EXPECT_EQ(s.p.device.beeps(), 0);
}

TEST(BetaDialog, NewValueZeroIsKeptAndLeadsToTheGuessNextTime) {
  Stage s("\rN\r0\r ", build_1_7(), true);
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.state.beta, 0);
  const std::string file = s.results();
  EXPECT_NE(file.find("Value of BETA used   =   0 \r\n"), std::string::npos);
  // beta 0 puts the ground line at ground level: the arcs do reach it.
  s.p.device.type("\r\r ");
  ASSERT_TRUE(s.p.run([](ProgramState& st) { run_shielding_calculation(st); }));
  EXPECT_EQ(s.p.at(5, 1, 20), "Our guess of BETA   ");
}

TEST(BetaDialog, ANewValueTooLargeForASingleIsAskedAgain) {
  Stage s("\rn\r1e99\r0.7\r ");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.state.beta, 0.7f);
  EXPECT_EQ(s.p.device.beeps(), 1);
}

TEST(BetaDialog, Build16Texts) {
  Stage s("\r\r ", build_1_6(), true);
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.at(5, 1, 39), "Our guess of BETA =  .7142857313156128 ");
  const std::string file = s.results();
  EXPECT_NE(file.find("\r\nValue of BETA used = .7142857313156128 \r\n"), std::string::npos);
  EXPECT_NE(
      file.find("THE ACTUAL SHIELD ANGLE FOR CONDUCTOR    1  IS  17.10000038146973  DEGREES\r\n"),
      std::string::npos);
}

TEST(ShieldingStage, NoExposedConductorsMeansNoDialog) {
  for (const Single count : {0.0f, -1.0f, 0.5f}) {
    Stage s(" ");
    s.p.state.line.exposed_count = count;
    s.p.state.rates.shielding_failure_rate = 9;
    ASSERT_TRUE(s.run()) << count;
    EXPECT_EQ(s.p.state.rates.shielding_failure_rate, 0);
    EXPECT_NEAR(s.p.state.rates.strokes_to_line, 105.46, 5e-3);
    EXPECT_EQ(s.p.at(3, 1, 26), "Press Any Key to Continue.");
  }
}

TEST(ShieldingStage, HandCalculationEndsTheLoopAndKeepsEarlierConductors) {
  // Conductor 2 of the list is phase 2 with no insulation worth the name:
  // a striking distance so short that its arc misses the ground line.
  Stage s("0.7142857\r ", build_1_7(), true);
  LineData& line = s.p.state.line;
  line.exposed_count = 3;
  line.exposed_phase[2] = 2;
  line.nearest_shield[2] = 1;
  line.insulation_length[2] = 0.01f;
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.at(5, 1, 39), "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR");
  EXPECT_EQ(s.p.row(7).substr(0, 67), HAND_CALCULATION_LINE);
  EXPECT_EQ(s.p.at(9, 1, 26), "Press Any Key to Continue.");
  EXPECT_NEAR(s.p.state.rates.shielding_failure_rate, 0.3265, 5e-5);
  const std::string file = s.results();
  EXPECT_NE(file.find(std::string(" \r\n") + HAND_CALCULATION_LINE + "\r\n"), std::string::npos);
  EXPECT_EQ(file.find("CONDUCTOR  3"), std::string::npos);
}

TEST(ShieldingStage, BundleWarningLineBeforeTheAngles) {
  Stage s("0.7142857\r ");
  s.p.state.line.subconductor_count = 5;
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.row(4).substr(0, 64), BUNDLE_WARNING_LINE);
  EXPECT_EQ(s.p.at(6, 1, 39), "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR");
  EXPECT_EQ(s.p.row(8).substr(0, 64), BUNDLE_WARNING_LINE);  // once per conductor
}

TEST(ShieldingStage, UnshieldedTripoutLine) {
  for (const bool results : {false, true}) {
    Stage s(" ", build_1_7(), results);
    s.p.state.line.shield_wire_count = 0;
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.p.at(2, 1, 73),
              "With No Shield Wires, the Tripout Rate Is 93.239990234375  Per 100 km-yr.");
    // A results file adds one empty line on the screen.
    EXPECT_EQ(s.p.at(results ? 5 : 4, 1, 26), "Press Any Key to Continue.") << results;
    if (results) {
      EXPECT_NE(s.results().find("\r\nWith No Shield Wires, the Tripout Rate Is 93.239990234375  "
                                 "Per 100 km-yr.\r\n"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace taven
