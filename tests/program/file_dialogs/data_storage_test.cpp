// The data storage dialog in front of a run: the two questions, the write
// dialog, the results file, and names that cannot be used.
#include "program/file_dialogs/data_storage.h"

#include <sys/stat.h>

#include "files/failing_file_operations.h"
#include "files/line_data_file.h"
#include "program/calculation_stages/calculation_run.h"
#include "program/error_trap.h"
#include "program/recovery_file.h"
#include "support/file_fixtures.h"
#include "support/harness.h"
#include "text/basic_print.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::expect_golden;
using testing::read_file;
using testing::ScriptedProgram;
using testing::write_file;

const std::string SAVE_DATA = "Do you want to SAVE this data to a DISK FILE? (Y/N)";
const std::string SAVE_OUTPUT = "Do you want to SAVE output to a DISK FILE? (Y/N)";
const std::string NAME_PROMPT = "Enter the DISK FILE NAME <filenm.ext>? ";

std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

struct Storage {
  explicit Storage(std::string keys, LineData line = example_line()) : p(std::move(keys)) {
    p.state.data_drive = "A";
    p.state.line = std::move(line);
  }
  bool run() { return p.run(run_data_storage); }
  fs::path file(const char* name) const { return p.scratch.path() / name; }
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
  EXPECT_FALSE(s.p.state.writing_results_file);
  EXPECT_EQ(s.p.state.results_file, nullptr);
  EXPECT_EQ(fs::directory_iterator(s.p.scratch.path()), fs::directory_iterator());
}

TEST(DataStorage, SavingShowsTheWriteDialogAndAsksTheSecondQuestionBelowIt) {
  // Enter alone answers Y; the name is asked at row 4, typed from column 40.
  Storage s("\rLINE.DAT\rx");
  EXPECT_FALSE(s.run());  // ends at the second question
  EXPECT_EQ(read_file(s.file("LINE.DAT")), EXAMPLE_FILE);
  expect_golden("program/file_dialogs/write_dialog.txt", s.p.screen());
  EXPECT_EQ(s.p.state.file_name, "LINE.DAT");
  EXPECT_EQ(s.p.state.storage_answer, "Y");

  Storage name_row("\r");
  EXPECT_FALSE(name_row.run());
  EXPECT_EQ(name_row.text_at(4, NAME_PROMPT), NAME_PROMPT);
  EXPECT_EQ(name_row.p.console.cursor_col(), 40);
}

TEST(DataStorage, AnEmptyNameIsAskedAgainWithTheBeep) {
  Storage s("y\r\r  \r,x\rLINE.DAT\rxn\r");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.device.beeps(), 3);
  EXPECT_EQ(read_file(s.file("LINE.DAT")), EXAMPLE_FILE);

  Storage results("n\ry\r\rOUT.TXT\r");
  ASSERT_TRUE(results.run());
  EXPECT_EQ(results.p.device.beeps(), 1);
  EXPECT_EQ(results.text_at(7, NAME_PROMPT + "OUT.TXT"), NAME_PROMPT + "OUT.TXT");
  EXPECT_TRUE(results.p.state.writing_results_file);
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

TEST(DataStorage, TheSameNameForBothLeavesOnlyTheResultsFile) {
  // The results file replaces the data file just written: the dialog says
  // so, waits for a key, and the data count as in no file again.
  Storage s("y\rRUN.TXT\rxy\rrun.txt\rx");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(
      s.text_at(8, "DATA NOT SAVED: the results file replaced the line data file just written"),
      "DATA NOT SAVED: the results file replaced the line data file just written");
  EXPECT_EQ(s.text_at(10, "Press any key to continue"), "Press any key to continue");
  EXPECT_EQ(s.p.device.beeps(), 1);
  EXPECT_FALSE(s.p.state.stored_line.has_value());
  EXPECT_TRUE(has_unsaved_data(s.p.state));
  EXPECT_TRUE(s.p.state.writing_results_file);
  EXPECT_EQ(s.p.state.full_path, "A:run.txt");
  ASSERT_NE(s.p.state.results_file, nullptr);
  Print(*s.p.state.results_file).text("results").end_line();
  s.p.state.results_file->close(9999);
  EXPECT_EQ(read_file(s.file("RUN.TXT")), "results\r\n");

  // Another name for the results keeps the data saved, with no message.
  Storage other("y\rRUN.DAT\rxy\rRUN.TXT\r");
  ASSERT_TRUE(other.run());
  EXPECT_EQ(other.p.device.beeps(), 0);
  EXPECT_FALSE(has_unsaved_data(other.p.state));
  EXPECT_EQ(read_file(other.file("RUN.DAT")), EXAMPLE_FILE);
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
  EXPECT_NE(read_file(dialog.file("FEET.DAT")).find(" 1             3             2 \r\n"),
            std::string::npos);

  // The run that follows works in metres: its results file is the one of
  // the same line given in metres.
  LineData metric = english;
  to_metric_units(metric);
  metric.unit_system = 2;
  std::string results[2];
  for (int i = 0; i < 2; ++i) {
    Storage run("y\rLINE.DAT\rxy\rOUT.TXT\r", i == 0 ? english : metric);
    run.p.device.set_endless_enter(true);  // BETA guess accepted, every key
    ASSERT_TRUE(run.p.run(run_calculation));
    EXPECT_FALSE(run.p.state.writing_results_file);
    results[i] = read_file(run.file("OUT.TXT"));
    LineData line_file;
    read_line_data_file(run.file("LINE.DAT"), line_file);
    EXPECT_EQ(line_file, i == 0 ? english : metric);
  }
  EXPECT_FALSE(results[0].empty());
  EXPECT_EQ(results[0], results[1]);
}

// Every file error at a save or at the results file gives the message and
// the name again; a later good name saves what a first good name saves.
TEST(DataStorage, ANameThatCannotBeUsedGivesTheMessageAndTheQuestionAgain) {
  struct Case {
    const char* bad_name;
    const char* message;
  } cases[] = {
      {"B:LINE.DAT", "BAD FILE NAME (ERROR CODE 64)"},
      {"NOFOLDER\\LINE.DAT", "PATH NOT FOUND (ERROR CODE 76)"},
      {"FOLDER", "PERMISSION DENIED (ERROR CODE 70)"},
  };
  for (const Case& c : cases) {
    // The save: the message below the write dialog, the name on its row.
    Storage save(std::string("\r") + c.bad_name + "\rx" + "k" + "LINE.DAT\rx");
    fs::create_directory(save.file("FOLDER"));
    EXPECT_FALSE(save.run());  // ends at the second question
    EXPECT_EQ(save.p.device.beeps(), 1) << c.bad_name;
    EXPECT_EQ(read_file(save.file("LINE.DAT")), EXAMPLE_FILE) << c.bad_name;
    expect_golden("program/file_dialogs/write_dialog.txt", save.p.screen());
    EXPECT_EQ(save.p.state.line, example_line());

    Storage shown(std::string("\r") + c.bad_name + "\rx");
    fs::create_directory(shown.file("FOLDER"));
    EXPECT_FALSE(shown.run());
    EXPECT_EQ(shown.p.row(7).substr(0, 79), padded(std::string("DATA NOT SAVED: ") + c.message, 79))
        << c.bad_name;
    EXPECT_EQ(shown.text_at(9, "Press any key to continue"), "Press any key to continue");

    // The results file: message and key rows blanked, the name asked again
    // on its own row.
    Storage results(std::string("n\ry\r") + c.bad_name + "\rk");
    fs::create_directory(results.file("FOLDER"));
    EXPECT_FALSE(results.run());
    EXPECT_FALSE(results.p.state.writing_results_file);
    EXPECT_EQ(results.p.row(7), padded(NAME_PROMPT, 80)) << c.bad_name;
    EXPECT_EQ(results.p.row(9), std::string(80, ' '));
    EXPECT_EQ(results.p.row(11), std::string(80, ' '));

    Storage retried(std::string("n\ry\r") + c.bad_name + "\rkRUN.TXT\r");
    fs::create_directory(retried.file("FOLDER"));
    ASSERT_TRUE(retried.run()) << c.bad_name;
    EXPECT_TRUE(retried.p.state.writing_results_file);
    EXPECT_EQ(retried.p.state.full_path, "A:RUN.TXT");
    EXPECT_TRUE(fs::is_regular_file(retried.file("RUN.TXT")));
  }
}

// A line whose name no line data file can hold (a comma and a double quote
// together: only a file written by another tool gives one) is refused with
// why, nothing is written, and Esc at the name goes on unsaved.
TEST(DataStorage, ALineThatNoFileCanHoldIsNotSaved) {
  LineData line = example_line();
  line.line_name = "Line 4, \"B\"";
  Storage shown("\rLINE.DAT\rx", line);
  EXPECT_FALSE(shown.run());  // waits at the message's key
  EXPECT_EQ(
      shown.p.row(7).substr(0, 79),
      padded("DATA NOT SAVED: a name with both a comma and a double quote cannot be stored", 79));
  Storage s("\rLINE.DAT\rxk\x1bn\r", line);
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.p.device.beeps(), 1);
  EXPECT_FALSE(fs::exists(s.file("LINE.DAT")));
  EXPECT_TRUE(fs::is_empty(s.p.scratch.path()));
  EXPECT_FALSE(s.p.state.stored_line.has_value());
}

// A full disk at the save: the message, the previous file intact, and the
// same name saved once there is room.
TEST(DataStorage, AFullDiskAtTheSaveIsAskedAgain) {
  using testing::FailingFileOperations;
  Storage shown("\rLINE.DAT\rx");
  write_file(shown.file("LINE.DAT"), "an older line\r\n");
  {
    FailingFileOperations full(FailingFileOperations::Call::write, 1, ENOSPC);
    EXPECT_FALSE(shown.run());  // waits at the message's key
  }
  EXPECT_EQ(shown.p.row(7), padded("DATA NOT SAVED: DISK FULL (ERROR CODE 61)", 80));
  EXPECT_EQ(read_file(shown.file("LINE.DAT")), "an older line\r\n");

  Storage retry("\rLINE.DAT\rxkLINE.DAT\rx");
  write_file(retry.file("LINE.DAT"), "an older line\r\n");
  {
    FailingFileOperations full(FailingFileOperations::Call::write, 1, ENOSPC);
    EXPECT_FALSE(retry.run());
  }
  EXPECT_EQ(retry.p.device.beeps(), 1);
  EXPECT_EQ(read_file(retry.file("LINE.DAT")), EXAMPLE_FILE);
  expect_golden("program/file_dialogs/write_dialog.txt", retry.p.screen());
}

// Only exactly Y or y, or Enter alone on the default, is yes: blanks typed
// over the default are no.
TEST(DataStorage, YesIsExactlyYOrEnterAloneOnTheDefault) {
  struct Case {
    const char* answer;
    bool yes;
  } cases[] = {
      {"\r", true},     {"y\r", true},   {"Y\r", true},   {" y\r", true},
      {"Y\b\r", true},  {"  \r", false}, {" \r", false},  {"n\r", false},
      {"yes\r", false}, {"y \r", false}, {",Y\r", false},
  };
  for (const Case& c : cases) {
    // The first question: a yes asks for the name at row 4, a no goes on
    // to the second question at row 6.
    Storage first(c.answer);
    EXPECT_FALSE(first.run());
    EXPECT_EQ(first.text_at(4, NAME_PROMPT) == NAME_PROMPT, c.yes) << c.answer;
    EXPECT_EQ(first.text_at(6, SAVE_OUTPUT) == SAVE_OUTPUT, !c.yes) << c.answer;

    // The second question: a yes asks for the results file's name.
    Storage second(std::string("n\r") + c.answer);
    EXPECT_EQ(second.run(), !c.yes) << c.answer;
    EXPECT_EQ(second.text_at(7, NAME_PROMPT) == NAME_PROMPT, c.yes) << c.answer;
    EXPECT_FALSE(second.p.state.writing_results_file);
  }
}

// Esc at any name prompt answers its question no: nothing is written, the
// name prompt goes, and the dialog goes on as after N (after a failed save,
// on the data storage screen again).
TEST(DataStorage, EscAtANamePromptAnswersNo) {
  struct Case {
    const char* name;
    std::string keys;
    bool saving;  // Esc at a name of the line data save
    int beeps;    // one for the failure before the name was asked again
  } cases[] = {
      {"the save's name", "\rLINE\x1bn\r", true, 0},
      {"the save's name asked again", "y\rB:X.DAT\rxkLINE\x1bn\r", true, 1},
      {"the results file's name", "n\r\rOUT\x1b", false, 0},
      {"the results file's name asked again", "n\ry\rB:X.TXT\rkOUT\x1b", false, 1},
  };
  for (const Case& c : cases) {
    Storage s(c.keys);
    ASSERT_TRUE(s.run()) << c.name;
    EXPECT_FALSE(s.p.state.writing_results_file) << c.name;
    EXPECT_EQ(s.p.state.results_file, nullptr) << c.name;
    EXPECT_EQ(fs::directory_iterator(s.p.scratch.path()), fs::directory_iterator()) << c.name;
    EXPECT_NE(s.p.row(1).find(" D A T A   S T O R A G E "), std::string::npos) << c.name;
    EXPECT_EQ(s.text_at(6, SAVE_OUTPUT), SAVE_OUTPUT) << c.name;
    const int prompt_row = c.saving ? 4 : 7;
    EXPECT_EQ(s.p.row(prompt_row), std::string(80, ' ')) << c.name;
    EXPECT_EQ(s.p.device.beeps(), c.beeps) << c.name;
  }

  // The run goes on, on the screen only.
  Storage run("\r\x1b\r\x1b");
  run.p.device.set_endless_enter(true);
  ASSERT_TRUE(run.p.run(run_calculation));
  EXPECT_GT(run.p.state.rates.shielding_failure_rate, 0);
  EXPECT_EQ(fs::directory_iterator(run.p.scratch.path()), fs::directory_iterator());
}

// A FIFO or device of the name is refused, not written (nor waited on).
TEST(DataStorage, AResultsFileThatIsNotAnOrdinaryFileIsRefused) {
  Storage s("n\ry\rPIPE.TXT\r");
  ASSERT_EQ(mkfifo(s.file("PIPE.TXT").c_str(), 0600), 0);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.p.row(9).substr(0, 50),
            padded("RESULTS FILE NOT CREATED: PERMISSION DENIED (ERROR CODE 70)", 50));
  EXPECT_TRUE(fs::is_fifo(s.file("PIPE.TXT")));
}

}  // namespace
}  // namespace taven
