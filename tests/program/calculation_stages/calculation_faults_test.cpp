// Arithmetic faults of a calculation run end the program with the
// termination message naming their step; output already written stays.
#include <gtest/gtest.h>

#include "calculation/backflash/steps.h"
#include "calculation/shielding/steps.h"
#include "core/run_time_error.h"
#include "program/calculation_stages/run_fixture.h"
#include "program/main_menu.h"

namespace taven {
namespace {

using testing::base_case_with_sags;

// Breaks one input of an otherwise valid base case line, drives the whole program from the drive
// prompt through menu choice 5, and checks how the run ends. The table-driven test pairs an edit
// of LineData with the step and error code expected, then reads both from the termination screen.
// The other test sends output to a results file and compares what is left of it with the golden
// file of a complete run. Both rely on the key script lasting until the fault, since a script that
// runs out makes the run return false.
struct FaultCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(LineData&);
  int step;
  int code;
};

// Drive A, menu 5, no data saved, no results file; Enter at the BETA and
// accept prompts and at every key wait until the fault.
constexpr const char* RUN_KEYS = "\r5\rn\rn\r\r\r     ";

TEST(CalculationFaults, EndWithTheTerminationMessageAndTheirStep) {
  namespace sh = shielding_step;
  namespace bf = backflash_step;
  // The step is the first one that the edit breaks, so reordering calculations or testing a value
  // earlier changes the expected step.
  const FaultCase cases[] = {
      {"footing resistance 0 ohm", [](LineData& l) { l.footing_percentile[3] = 0; },
       bf::critical_current_6us, error_code::division_by_zero},
      {"equal conductor and shield-wire heights",
       [](LineData& l) {
         l.conductor_sag = 0;
         l.shield_wire_sag = 0;
         l.phase_height[1] = 40;
       },
       sh::required_shield_angle, error_code::division_by_zero},
      {"exposure with no real solution", [](LineData& l) { l.phase_x[1] = -120; },
       sh::exposure_angle, error_code::illegal_function_call},
      {"zero tower height", [](LineData& l) { l.tower_height = 0; }, bf::waist_mean_radius_ratio,
       error_code::division_by_zero},
      {"zero cylinder width",
       [](LineData& l) {
         // Type 3 brings the run to the cylinder formula, where the zero width is the divisor.
         l.tower_type = 3;
         l.tower_mid_width = 0;
       },
       bf::cylinder_impedance, error_code::division_by_zero},
      {"negative keraunic level", [](LineData& l) { l.thunder_days = -40; },
       sh::ground_flash_density, error_code::illegal_function_call},
      {"insulation too long for a single", [](LineData& l) { l.insulation_length[1] = 1e37f; },
       sh::insulation_cfo, error_code::overflow},
      {"exposed conductor 13", [](LineData& l) { l.exposed_phase[2] = 13; }, sh::exposed_conductor,
       error_code::subscript_out_of_range},
      {"nearest shield wire 3", [](LineData& l) { l.nearest_shield[1] = 3; }, sh::exposed_shield,
       error_code::subscript_out_of_range},
      {"tower type 7", [](LineData& l) { l.tower_type = 7; }, bf::tower_type,
       error_code::illegal_function_call},
      {"first exposed conductor at average height 0",
       [](LineData& l) {
         // With no sag and a height of 0 the average height is 0, whatever share of the sag is
         // subtracted.
         l.conductor_sag = 0;
         l.phase_height[1] = 0;
       },
       sh::beta_guess, error_code::division_by_zero},
      {"two shield wires at one place", [](LineData& l) { l.shield_wire_x[2] = -3; },
       bf::sw_mutual_impedance, error_code::division_by_zero},
      {"unshielded line without phases",
       [](LineData& l) {
         l.shield_wire_count = 0;
         l.phase_count = 0;
       },
       sh::unshielded_corona_radius, error_code::illegal_function_call},
  };
  for (const FaultCase& c : cases) {
    testing::ScriptedProgram p(RUN_KEYS);
    // A fresh line for each case keeps one edit from leaking into the next.
    p.state.line = base_case_with_sags(build_1_7());
    c.change(p.state.line);
    int status = -1;
    // True means run_program returned by itself, so status no longer holds the initial -1.
    ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); })) << c.what;
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_EQ(p.at(3, 1, 41), "ERROR - PROGRAM TERMINATES - PLEASE CHECK") << c.what;
    const std::string step = std::to_string(c.step);
    const std::string code = std::to_string(c.code);
    // Step number and blanks together fill 14 columns: a four-digit step is followed by 1 + 9
    // blanks, which keeps ERROR CODE in the same column for any step length.
    const std::string expected = "ERROR IN LINE " + step + " " +
                                 std::string(14 - step.size() - 1, ' ') + "ERROR CODE " + code +
                                 " ";
    EXPECT_EQ(p.at(5, 1, static_cast<int>(expected.size())), expected) << c.what;
  }
}

TEST(CalculationFaults, OutputAlreadyWrittenStaysInTheResultsFile) {
  // 0 ohm as the second footing value: the first block is complete, the
  // second has its footing and wave impedance lines, then the run ends.
  testing::ScriptedProgram p("\r5\rn\ry\rRUN.OUT\r\r\r ");
  p.state.line = base_case_with_sags(build_1_7());
  // Index 2 is the value behind the golden file's 90.00 Ohms block; index 1 stays valid so that
  // one block completes.
  p.state.line.footing_percentile[2] = 0;
  int status = -1;
  ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 1);
  const std::string file = testing::read_file(p.scratch.path() / "RUN.OUT");
  const std::string golden = testing::read_file(std::filesystem::path(TAVEN_GOLDEN_DIR) /
                                                "calculation/base_case_taven_results.txt");
  const std::string second_block = "Footing RESISTANCE   =   90.00   Ohms.\r\n";
  const size_t cut = golden.find(second_block);
  // Without this check a missing heading would make substr take the whole golden file and hide the
  // cause.
  ASSERT_NE(cut, std::string::npos);
  // Comparing the whole file also proves that nothing follows the wave impedance line.
  EXPECT_EQ(file, golden.substr(0, cut) +
                      "Footing RESISTANCE   =    0.00   Ohms.\r\n"
                      "Tower WAVE IMPEDANCE =   70.33   Ohms.\r\n");
}

}  // namespace
}  // namespace taven
