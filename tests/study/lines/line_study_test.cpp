// taven-study computes what the interactive run computes: the same results
// file byte for byte, and the figures that the final results print.
#include "study/lines/line_study.h"

#include <gtest/gtest.h>

#include "files/failing_file_operations.h"
#include "files/line_data_file.h"
#include "program/main_menu.h"
#include "study/output/rate_text.h"
#include "support/harness.h"
#include "support/sample_lines.h"

namespace taven::study {
namespace {

using taven::testing::read_file;
using taven::testing::ScriptedProgram;

struct StudyCase {
  const char* name;
  const BuildProfile* build;
  LineData line;
};

LineData base_case_with_sags() {
  return taven::testing::base_case_with_sags(build_1_7());
}

LineData without_shield_wires() {
  LineData line = base_case_with_sags();
  line.shield_wire_count = 0;
  return line;
}

// The base case in feet and inches, with one shield wire and an H-frame.
LineData english_line() {
  LineData line = base_case_with_sags();
  line.unit_system = 1;
  line.line_name = "English H-frame";
  for (int i = 1; i <= 3; ++i) {
    line.phase_x[i] = static_cast<Single>(-16.4 + 16.4 * (i - 1));
    line.phase_height[i] = 114.8f;
    line.insulation_length[i] = 9.84f;
  }
  line.shield_wire_count = 1;
  line.shield_wire_x[1] = 0;
  line.shield_wire_height[1] = 131.2f;
  line.exposed_count = 1;
  line.exposed_phase[1] = 1;
  line.nearest_shield[1] = 1;
  line.subconductor_count = 2;
  line.subconductor_spacing = 18;
  line.conductor_diameter = 1.2f;
  line.shield_wire_diameter = 0.5f;
  line.span_length = 800;
  line.conductor_sag = 13.65f;
  line.shield_wire_sag = 8.78f;
  line.tower_type = 2;
  line.tower_height = 131.2f;
  line.tower_base_diameter = 2;
  line.tower_mid_width = 20;
  return line;
}

// Twelve phases on a cylindrical tower, two of them DC, a 200 m span (the
// adjacent-tower correction at 2 us), four exposed conductors.
LineData mixed_twelve_phase_line() {
  LineData line = base_case_with_sags();
  line.line_name = "Twelve phases";
  line.phase_count = 12;
  for (int i = 1; i <= 12; ++i) {
    line.phase_x[i] = static_cast<Single>((i % 2 == 0 ? 1 : -1) * (4 + (i - 1) / 2));
    line.phase_height[i] = static_cast<Single>(36 - 2 * ((i - 1) / 2));
    line.insulation_length[i] = 2.5f + 0.1f * static_cast<Single>(i);
    line.phase_voltage[i] = i <= 10 ? 345.0f : 400.0f;
    line.phase_angle[i] = static_cast<Single>(120 * (i % 3));
    line.phase_kind[i] = i <= 10 ? "AC" : "DC";
  }
  line.shield_wire_x[1] = -6;
  line.shield_wire_x[2] = 6;
  line.exposed_count = 4;
  const int exposed[] = {0, 1, 2, 3, 4};
  for (int k = 1; k <= 4; ++k) {
    line.exposed_phase[k] = static_cast<Single>(exposed[k]);
    line.nearest_shield[k] = static_cast<Single>(k % 2 == 1 ? 1 : 2);
  }
  line.span_length = 200;
  line.tower_type = 3;
  line.tower_mid_width = 3;
  return line;
}

// Menu choice 5 on the line: no save, output to OUT.RES, the BETA guess
// accepted, Enter at every pause, then QUIT. Returns the results file.
std::string interactive_results_file(const LineData& line, const BuildProfile& build) {
  const bool shielded = line.shield_wire_count != 0;
  std::string keys = "\r5\rn\ry\rOUT.RES\r";
  keys += shielded ? "\r\r\r\r\r" : "\r\r";
  keys += "6\r";
  ScriptedProgram p(keys, build);
  p.state.line = line;
  int status = -1;
  EXPECT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 0);
  return read_file(p.scratch.path() / "OUT.RES");
}

// The figures of the final results lines of a results file, as printed.
std::vector<std::string> printed_figures(const std::string& results) {
  std::vector<std::string> figures;
  for (size_t p = results.find(" = "); p != std::string::npos; p = results.find(" = ", p + 1)) {
    const size_t end = results.find("  FLASHOVERS/100", p);
    if (end == std::string::npos || end - p > 12) continue;
    std::string figure = results.substr(p + 3, end - p - 3);
    figure.erase(0, figure.find_first_not_of(' '));
    figures.push_back(figure);
  }
  return figures;
}

TEST(LineStudy, SameResultsFileAndFiguresAsTheInteractiveRun) {
  const StudyCase cases[] = {
      {"base case 1.7", &build_1_7(), base_case_with_sags()},
      {"base case 1.6", &build_1_6(), base_case_with_sags()},
      {"no shield wires 1.7", &build_1_7(), without_shield_wires()},
      {"no shield wires 1.6", &build_1_6(), without_shield_wires()},
      {"English H-frame 1.7", &build_1_7(), english_line()},
      {"English H-frame 1.6", &build_1_6(), english_line()},
      {"twelve phases 1.7", &build_1_7(), mixed_twelve_phase_line()},
      {"twelve phases 1.6", &build_1_6(), mixed_twelve_phase_line()},
  };
  for (const auto& c : cases) {
    const std::string interactive = interactive_results_file(c.line, *c.build);
    ASSERT_FALSE(interactive.empty()) << c.name;

    taven::testing::ScratchDirectory out;
    StudyOptions options;
    options.build = c.build;
    const StudyRow with_file = study_line("LINE", c.line, options, out.path() / "LINE.res");
    ASSERT_TRUE(with_file.ok) << c.name << ": " << with_file.error;
    EXPECT_EQ(read_file(out.path() / "LINE.res"), interactive) << c.name;

    const StudyRow fast = study_line("LINE", c.line, options, std::nullopt);
    ASSERT_TRUE(fast.ok) << c.name;
    const std::vector<std::string> expected = printed_figures(interactive);
    const std::vector<std::string> got = {
        printed_rate(fast.backflash_km), printed_rate(fast.backflash_mi),
        printed_rate(fast.shielding_km), printed_rate(fast.shielding_mi),
        printed_rate(fast.total_km),     printed_rate(fast.total_mi)};
    EXPECT_EQ(got, expected) << c.name;
    EXPECT_EQ(fast.unshielded, c.line.shield_wire_count == 0) << c.name;
  }
}

TEST(LineStudy, ATypedBetaIsUsedInsteadOfTheGuess) {
  taven::testing::ScratchDirectory out;
  StudyOptions options;
  options.beta = 0.8f;
  const StudyRow row = study_line("LINE", base_case_with_sags(), options, out.path() / "B.res");
  ASSERT_TRUE(row.ok);
  EXPECT_NE(read_file(out.path() / "B.res").find("Value of BETA used   =   .800000011920929 "),
            std::string::npos);
  const StudyRow fast = study_line("LINE", base_case_with_sags(), options, std::nullopt);
  EXPECT_EQ(fast.shielding_km, row.shielding_km);
  EXPECT_EQ(fast.backflash_km, row.backflash_km);
}

TEST(LineStudy, AFaultIsReportedWithItsStepAndCode) {
  LineData line = base_case_with_sags();
  line.footing_percentile[4] = 0;  // a footing resistance of 0 ohm
  const StudyRow row = study_line("ZERO.DAT", line, StudyOptions{}, std::nullopt);
  EXPECT_FALSE(row.ok);
  EXPECT_EQ(row.error.rfind("ZERO.DAT: ERROR IN LINE 5", 0), 0u) << row.error;
  EXPECT_NE(row.error.find("ERROR CODE 11"), std::string::npos) << row.error;
}

// A results file is under its name complete or not at all: each failure
// point of writing it ends the line's row with the step and code and leaves
// no file; a calculation fault keeps what the run wrote, as the interactive
// run leaves its file. (Results files are not synced one by one, so there is
// no sync to fail.)
TEST(LineStudy, AResultsFileIsCompleteOrAbsent) {
  using taven::testing::FailingFileOperations;
  using Call = FailingFileOperations::Call;
  struct Case {
    Call call;
    int nth;
    const char* step;
  } cases[] = {{Call::create, 1, "LINE 3402 "},
               {Call::write, 1, "LINE 3403 "},
               {Call::link, 1, "LINE 3404 "}};
  for (const Case& c : cases) {
    taven::testing::ScratchDirectory out;
    StudyRow row;
    {
      FailingFileOperations failing(c.call, c.nth, ENOSPC);
      row = study_line("B", base_case_with_sags(), StudyOptions{}, out.path() / "B.res");
      EXPECT_TRUE(failing.failed());
    }
    EXPECT_FALSE(row.ok);
    EXPECT_NE(row.error.find(c.step), std::string::npos) << row.error;
    EXPECT_NE(row.error.find("ERROR CODE 61"), std::string::npos) << row.error;
    for (const auto& e : std::filesystem::directory_iterator(out.path()))
      ADD_FAILURE() << e.path() << " left after " << row.error;
  }

  taven::testing::ScratchDirectory out;
  LineData zero = base_case_with_sags();
  zero.footing_percentile[4] = 0;
  const StudyRow row = study_line("ZERO", zero, StudyOptions{}, out.path() / "ZERO.res");
  EXPECT_FALSE(row.ok);
  const std::string partial = read_file(out.path() / "ZERO.res");
  EXPECT_NE(partial.find("S H I E L D I N G"), std::string::npos);
  EXPECT_EQ(partial.find("F I N A L"), std::string::npos);
}

// A line whose run faults and whose results file cannot be had: a name
// refused outright (a folder of the name) is the error of the row, as for a
// run that computes; a file that fails to be written is left out and the
// calculation's fault is the error.
TEST(LineStudy, AFaultWithAResultsFileThatCannotBeWritten) {
  LineData zero = base_case_with_sags();
  zero.footing_percentile[4] = 0;
  {
    taven::testing::ScratchDirectory out;
    std::filesystem::create_directory(out.path() / "ZERO.res");
    const StudyRow row = study_line("ZERO", zero, StudyOptions{}, out.path() / "ZERO.res");
    EXPECT_FALSE(row.ok);
    EXPECT_NE(row.error.find("LINE 3402  ERROR CODE 70"), std::string::npos) << row.error;
    EXPECT_TRUE(std::filesystem::is_directory(out.path() / "ZERO.res"));
  }
  {
    taven::testing::ScratchDirectory out;
    StudyRow row;
    {
      using taven::testing::FailingFileOperations;
      FailingFileOperations failing(FailingFileOperations::Call::write, 1, ENOSPC);
      row = study_line("ZERO", zero, StudyOptions{}, out.path() / "ZERO.res");
      EXPECT_TRUE(failing.failed());
    }
    EXPECT_FALSE(row.ok);
    EXPECT_NE(row.error.find("ERROR CODE 11"), std::string::npos) << row.error;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  }
}

}  // namespace
}  // namespace taven::study
