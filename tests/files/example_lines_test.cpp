// The sample lines of examples/: each is a line data file exactly as the
// program writes it (reading it and writing it back gives its bytes), and
// each holds the line examples/README.md describes.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/line_data_file.h"
#include "linedata/sag_estimate.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

std::vector<fs::path> example_files() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(TAVEN_EXAMPLES_DIR))
    if (entry.path().extension() == ".DAT") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

LineData read_example(const char* name) {
  LineData line;
  read_line_data_file(fs::path(TAVEN_EXAMPLES_DIR) / name, line);
  return line;
}

TEST(ExampleLines, EachReadsBackAndWritesItsOwnBytes) {
  const std::vector<fs::path> files = example_files();
  ASSERT_GE(files.size(), 6u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    LineData line;
    ASSERT_NO_THROW(read_line_data_file(file, line));
    EXPECT_EQ(line_data_file_text(line), read_file(file));
  }
}

// The base cases are what menu choice 1 gives in each build, with the sags
// the entry screen estimates for a sag left at 0.
TEST(ExampleLines, BaseCasesAreEachBuildsBaseCase) {
  for (const auto& [file, build] :
       {std::pair{"BASE.DAT", &build_1_7()}, std::pair{"BASE16.DAT", &build_1_6()}}) {
    SCOPED_TRACE(file);
    LineData expected;
    load_base_case(expected, build->base_case_name);
    expected.conductor_sag = conductor_sag_estimate(expected.span_length, false, 0);
    expected.shield_wire_sag = shield_wire_sag_estimate(expected.span_length, false, 0);
    EXPECT_EQ(read_example(file), expected);
  }
}

TEST(ExampleLines, EachShowsWhatItIsListedFor) {
  const LineData no_shield = read_example("NOSW.DAT");
  EXPECT_EQ(no_shield.shield_wire_count, 0);
  EXPECT_EQ(no_shield.unit_system, METRIC_UNITS);

  const LineData english = read_example("ENGLISH.DAT");
  EXPECT_EQ(english.unit_system, ENGLISH_UNITS);

  const LineData double_circuit = read_example("DOUBLE.DAT");
  EXPECT_EQ(double_circuit.phase_count, 6);
  EXPECT_EQ(double_circuit.shield_wire_count, 2);
  EXPECT_EQ(double_circuit.exposed_count, 4);

  const LineData dc = read_example("DC.DAT");
  EXPECT_EQ(dc.phase_count, 2);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(dc.phase_kind[i], "DC");
  // The two poles: one at 0 degrees (positive), one at 180 (negative).
  EXPECT_EQ(dc.phase_angle[1], 0);
  EXPECT_EQ(dc.phase_angle[2], 180);
}

// The reader takes items, not lines: the base case as a script may write it,
// with commas, on fewer lines and without the print zones, reads as the
// base case that taven wrote.
TEST(ExampleLines, BaseCaseWrittenFreelyReadsTheSame) {
  const std::string free_form =
      "TAVEN 1.7 Base Case\n"
      "2,3,2\n"
      "-5,35,3,500,0,AC\n"
      "0,35,3,500,120,AC\n"
      "5,35,3,500,240,AC\n"
      "-3,40, 3,40, 2, 1,1, 3,2\n"
      "4,457,30,6.3, 14,4.05,300,40\n"
      "4,40,8,4,20,2\n"
      "100,90,80,70,60,50,40,30,20,10\n";
  ItemReader reader(free_form);
  LineData line;
  read_line_data_items(reader, line);
  EXPECT_EQ(line, read_example("BASE.DAT"));
}

}  // namespace
}  // namespace taven
