// The data storage dialog in front of a run: the two questions, the write
// dialog, the results file, and names that cannot be used.
#include "files/data_storage.h"

#include "file_fixtures.h"
#include "files/line_data_file.h"
#include "harness.h"
#include "results/calculation_run.h"
#include "shell/basic_print.h"
#include "shell/error_trap.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::expect_golden;
using testing::read_file;
using testing::ScriptedProgram;
using testing::write_file;

// The two questions stop at "(Y/N)", so the tests add the "? " that follows on the screen;
// NAME_PROMPT already ends with its own.
const std::string SAVE_DATA = "Do you want to SAVE this data to a DISK FILE? (Y/N)";
const std::string SAVE_OUTPUT = "Do you want to SAVE output to a DISK FILE? (Y/N)";
const std::string NAME_PROMPT = "Enter the DISK FILE NAME <filenm.ext>? ";

// Runs the dialog on scripted keys, "\r" being Enter, with drive A as the data drive and its files
// looked for directly in the scratch folder. run() gives false when the dialog stops before its
// end, as it does when the keys run out, which lets a test look at a half-finished screen.
struct Storage {
  explicit Storage(std::string keys, LineData line = example_line()) : p(std::move(keys)) {
    p.state.data_drive = "A";
    p.state.line = std::move(line);
  }
  bool run() { return p.run(run_data_storage); }
  fs::path file(const char* name) const { return p.scratch.path() / name; }
  // Cuts the row to the length of the expected text, so whatever stands further right is ignored
  // and a mismatch prints the part compared.
  std::string text_at(int row, const std::string& text) const {
    return p.row(row).substr(0, text.size());
  }
  ScriptedProgram p;
};

TEST(DataStorage, NoToBothGoesOnWithoutFiles) {
  Storage s("n\rn\r");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.text_at(3, SAVE_DATA + "? n"), SAVE_DATA + "? n");
  EXPECT_EQ(s.text_at(6, SAVE_OUTPUT + "? n"), SAVE_OUTPUT + "? n");
  EXPECT_EQ(s.p.state.output_to_file, 0);
  EXPECT_EQ(s.p.state.results_file, nullptr);
  // A default-made iterator is the end iterator, so equality means the folder is empty.
  EXPECT_EQ(fs::directory_iterator(s.p.scratch.path()), fs::directory_iterator());
}

TEST(DataStorage, SavingShowsTheWriteDialogAndAsksTheSecondQuestionBelowIt) {
  // Enter alone answers Y; the name is asked at row 4, typed from column 40.
  Storage s("\rLINE.DAT\rx");
  EXPECT_FALSE(s.run());  // ends at the second question
  EXPECT_EQ(read_file(s.file("LINE.DAT")), EXAMPLE_FILE);
  expect_golden("files/write_dialog.txt", s.p.screen());
  EXPECT_EQ(s.p.state.file_name, "LINE.DAT");
  EXPECT_EQ(s.p.state.yes_no, "Y");

  // With Enter as the only key the dialog stops at the name question. The prompt is 39 characters
  // long, so the cursor waits in column 40.
  Storage name_row("\r");
  EXPECT_FALSE(name_row.run());
  EXPECT_EQ(name_row.text_at(4, NAME_PROMPT), NAME_PROMPT);
  EXPECT_EQ(name_row.p.console.cursor_col(), 40);
}

// Three entries count as empty: Enter alone, blanks only, and ",x", where nothing stands before
// the comma. Each gives one beep.
TEST(DataStorage, AnEmptyNameIsAskedAgainWithTheBeep) {
  Storage s("y\r\r  \r,x\rLINE.DAT\rxn\r");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.device.beeps(), 3);
  EXPECT_EQ(read_file(s.file("LINE.DAT")), EXAMPLE_FILE);

  Storage results("n\ry\r\rOUT.TXT\r");
  ASSERT_TRUE(results.run());
  EXPECT_EQ(results.p.device.beeps(), 1);
  // The accepted name stands on the same row as the refused one, directly below the question on
  // row 6.
  EXPECT_EQ(results.text_at(7, NAME_PROMPT + "OUT.TXT"), NAME_PROMPT + "OUT.TXT");
  EXPECT_EQ(results.p.state.output_to_file, 1);
  EXPECT_TRUE(fs::exists(results.file("OUT.TXT")));
}

TEST(DataStorage, SavingReplacesAnExistingFileOfTheNameInAnyCase) {
  Storage s("y\rline.dat\rxn\r");
  write_file(s.file("LINE.DAT"), "an older line\r\n");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(read_file(s.file("LINE.DAT")), EXAMPLE_FILE);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(s.p.scratch.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"LINE.DAT"});
}

// The results file is still open when the dialog ends, so the test prints to it and closes it
// before reading. One line of results and no line data shows that the second use of the name
// replaced the first.
TEST(DataStorage, TheSameNameForBothLeavesOnlyTheResultsFile) {
  Storage s("y\rRUN.TXT\rxy\rRUN.TXT\r");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.state.output_to_file, 1);
  EXPECT_EQ(s.p.state.full_path, "A:RUN.TXT");
  ASSERT_NE(s.p.state.results_file, nullptr);
  Print(*s.p.state.results_file).text("results").end_line();
  s.p.state.results_file->close(9999);
  EXPECT_EQ(read_file(s.file("RUN.TXT")), "results\r\n");
}

TEST(DataStorage, AnEnglishLineIsSavedInFeetAndInchesAndRunInMetres) {
  LineData english = example_line();
  english.unit_system = 1;
  english.phase_height[1] = 114.8f;
  english.conductor_diameter = 1.1811f;
  english.conductor_sag = 20.66f;

  // The dialog itself converts nothing.
  Storage dialog("y\rFEET.DAT\rxn\r", english);
  ASSERT_TRUE(dialog.run());
  EXPECT_EQ(dialog.p.state.line, english);
  LineData saved;
  read_line_data_file(dialog.file("FEET.DAT"), saved);
  EXPECT_EQ(saved, english);
  // The first number is the unit code, 1, so the file itself says that its values are English.
  EXPECT_NE(read_file(dialog.file("FEET.DAT")).find(" 1             3             2 \r\n"),
            std::string::npos);

  // The run that follows works in metres: its results file is the one of
  // the same line given in metres.
  LineData metric = english;
  to_metric_units(metric);
  // The values are metric by now, and the code must say so for the run to take them as they stand.
  metric.unit_system = 2;
  std::string results[2];
  for (int i = 0; i < 2; ++i) {
    Storage run("y\rLINE.DAT\rxy\rOUT.TXT\r", i == 0 ? english : metric);
    run.p.device.set_endless_enter(true);  // BETA guess accepted, every key
    ASSERT_TRUE(run.p.run(run_calculation));
    EXPECT_EQ(run.p.state.output_to_file, 0);
    results[i] = read_file(run.file("OUT.TXT"));
    LineData line_file;
    read_line_data_file(run.file("LINE.DAT"), line_file);
    // The line file keeps the units entered, so conversion for the run must not reach what is
    // saved.
    EXPECT_EQ(line_file, i == 0 ? english : metric);
  }
  // Without this check two empty results would pass as equal.
  EXPECT_FALSE(results[0].empty());
  EXPECT_EQ(results[0], results[1]);
}

// The typed name is put behind the data drive, so "B:LINE.DAT" becomes "A:B:LINE.DAT", a bad file
// name (64); a folder that does not exist gives path not found (76). The step tells whether the
// line data or the results file was being opened.
TEST(DataStorage, NamesThatCannotBeUsedEndTheProgram) {
  struct Case {
    const char* keys;
    int step;
    int code;
  } cases[] = {
      {"y\rB:LINE.DAT\rx", 3200, 64},
      {"y\rNOFOLDER\\LINE.DAT\rx", 3201, 76},
      {"n\ry\rB:RUN.TXT\r", 3401, 64},
      {"n\ry\rNOFOLDER\\RUN.TXT\r", 3402, 76},
  };
  for (const Case& c : cases) {
    Storage s(c.keys);
    try {
      s.run();
      ADD_FAILURE() << c.keys << " went on";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), c.step) << c.keys;
      EXPECT_EQ(e.code(), c.code) << c.keys;
      show_termination_message(s.p.state, e);
      EXPECT_EQ(s.p.at(3, 1, 41), "ERROR - PROGRAM TERMINATES - PLEASE CHECK");
      // Output stays off even where the user had answered Y to saving it.
      EXPECT_EQ(s.p.state.output_to_file, 0);
    }
  }
}

}  // namespace
}  // namespace taven
