// The load dialog as scripted runs: the prompt, the directory list, names
// that cannot be opened with the file branch of the error trap, Esc, and the
// menu choice 2 with its data review.
#include "program/file_dialogs/load_dialog.h"

#include "program/main_menu.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::expect_golden;
using testing::ScriptedProgram;
using testing::write_file;

const std::string PROMPT = "Type the FILE NAME as <filenm.ext> and press RETURN.(! for dir)? ";
const std::string MESSAGE = "FILE NOT FOUND OR MISTYPED";
const std::string KEY_MESSAGE = "Press any key to continue";

// The free-space line: a blank, digits, a blank and "Bytes free".
bool is_free_space_row(const std::string& row) {
  const size_t text = row.find(" Bytes free");
  if (text == std::string::npos || text < 2 || row[0] != ' ') return false;
  for (size_t i = 1; i < text; ++i) {
    if (row[i] < '0' || row[i] > '9') return false;
  }
  return row.find_first_not_of(' ', text + 11) == std::string::npos;
}

// The free space changes from run to run: its line is replaced.
std::string without_free_bytes(const std::string& screen) {
  std::string out;
  size_t start = 0;
  while (start < screen.size()) {
    const size_t end = screen.find('\n', start);
    const std::string row = screen.substr(start, end - start);
    out += is_free_space_row(row) ? " ######## Bytes free" : row;
    out += '\n';
    start = end + 1;
  }
  return out;
}

// The start of row r, as long as the text it should begin with.
std::string start_of_row(const ScriptedProgram& p, int r, const std::string& text) {
  return p.row(r).substr(0, text.size());
}

// A load dialog on drive A, the start directory holding BASE.DAT.
struct LoadRun {
  explicit LoadRun(std::string keys = {}) : p(std::move(keys)) {
    p.state.data_drive = "A";
    write_file(p.scratch.path() / "BASE.DAT", EXAMPLE_FILE);
  }
  bool load() {
    return p.run([this](ProgramState& s) { loaded = load_line_data(s); });
  }
  ScriptedProgram p;
  bool loaded = false;
};

TEST(LoadDialog, ReadsTheNamedFile) {
  LoadRun run;
  ScriptedProgram& p = run.p;
  p.device.type(" base.dat\r");
  ASSERT_TRUE(run.load());
  EXPECT_TRUE(run.loaded);
  EXPECT_EQ(p.state.line, example_line());
  EXPECT_EQ(p.state.load_answer, "base.dat");
  EXPECT_EQ(p.state.message_row, 7);
  EXPECT_EQ(p.device.beeps(), 0);
  expect_golden("program/file_dialogs/load_dialog.txt", p.screen());
}

TEST(LoadDialog, EnterAloneAsksAgainOnTheNextRowButOne) {
  LoadRun run;
  ScriptedProgram& p = run.p;
  p.device.type(" \r\r");
  EXPECT_FALSE(run.load());
  EXPECT_EQ(start_of_row(p, 6, PROMPT), PROMPT);
  EXPECT_EQ(start_of_row(p, 8, PROMPT), PROMPT);
  EXPECT_EQ(start_of_row(p, 10, PROMPT), PROMPT);
  EXPECT_EQ(p.row(7), std::string(80, ' '));
  EXPECT_EQ(p.device.beeps(), 0);
}

TEST(LoadDialog, TheDirectoryListAndTheQuestionBelowIt) {
  LoadRun run;
  ScriptedProgram& p = run.p;
  for (const char* name : {"NORTH.DAT", "south.dat", "LPT1.PRN", "README", ".hidden"})
    write_file(p.scratch.path() / name, "");
  fs::create_directory(p.scratch.path() / "LINES");
  p.device.type(" !\r");
  EXPECT_FALSE(run.load());
  EXPECT_EQ(p.state.message_row, 14);
  expect_golden("program/file_dialogs/directory_list.txt", without_free_bytes(p.screen()));
  EXPECT_TRUE(is_free_space_row(p.row(13))) << p.row(13);
}

TEST(LoadDialog, NamesThatCannotBeOpenedGiveTheMessageTheListAndTheQuestion) {
  // A missing name, a name with its own drive letter, folders.
  for (const std::string typed : {"NOPE.DAT", "b:BASE.DAT", "LINES", "LINES\\"}) {
    const std::string keys = " " + typed + "\r";
    LoadRun message(keys);
    fs::create_directory(message.p.scratch.path() / "LINES");
    EXPECT_FALSE(message.load());
    EXPECT_EQ(message.p.device.beeps(), 1) << typed;
    EXPECT_EQ(message.p.row(8), MESSAGE + std::string(54, ' ')) << typed;
    EXPECT_EQ(message.p.row(10), KEY_MESSAGE + std::string(55, ' ')) << typed;
    if (typed == "NOPE.DAT")
      expect_golden("program/file_dialogs/file_not_found.txt", message.p.screen());

    // After a key the two rows are blanked, the list comes from the row
    // below the answer and the question follows; the next name loads.
    LoadRun again(keys + "xBASE.DAT\r");
    fs::create_directory(again.p.scratch.path() / "LINES");
    ASSERT_TRUE(again.load()) << typed;
    EXPECT_TRUE(again.loaded);
    EXPECT_EQ(again.p.state.line, example_line());
    EXPECT_EQ(again.p.row(8), std::string(80, ' ')) << typed;
    EXPECT_EQ(again.p.at(9, 1, 13), "Current Drive") << typed;
    EXPECT_EQ(again.p.at(11, 1, 36), "BASE    .DAT      LINES       <DIR> ") << typed;
    EXPECT_EQ(start_of_row(again.p, 14, PROMPT), PROMPT) << typed;
    if (typed == "NOPE.DAT")
      expect_golden("program/file_dialogs/file_not_found_then_list.txt",
                    without_free_bytes(again.p.screen()));
  }
}

TEST(LoadDialog, BelowRow22TheScreenIsRedrawnForTheList) {
  // Eight empty answers bring the question down to row 22.
  const std::string keys = " \r\r\r\r\r\r\r\rNOPE.DAT\r";
  LoadRun message(keys);
  EXPECT_FALSE(message.load());
  EXPECT_EQ(message.p.state.message_row, 23);
  EXPECT_EQ(start_of_row(message.p, 20, PROMPT + "NOPE.DAT"), PROMPT + "NOPE.DAT");
  EXPECT_EQ(message.p.at(22, 1, 26), MESSAGE);  // scrolled up by the message
  EXPECT_EQ(message.p.at(24, 1, 25), KEY_MESSAGE);

  LoadRun redrawn(keys + "x");
  EXPECT_FALSE(redrawn.load());
  EXPECT_EQ(redrawn.p.at(3, 1, 13), "Current Drive");
  EXPECT_EQ(redrawn.p.state.message_row, 7);
  expect_golden("program/file_dialogs/file_not_found_redrawn.txt",
                without_free_bytes(redrawn.p.screen()));
}

TEST(LoadDialog, EscAtTheQuestionReturnsWithTheDataUnchanged) {
  LoadRun run(" NOP\x1b");
  run.p.state.line.line_name = "kept";
  ASSERT_TRUE(run.load());
  EXPECT_FALSE(run.loaded);
  EXPECT_EQ(run.p.state.line.line_name, "kept");
}

TEST(LoadDialog, AnEmptyDriveGivesTheMessageOnceAndTheQuestionAgain) {
  LoadRun message(" !\r");
  fs::create_directory(message.p.scratch.path() / "A");  // drive A: an empty folder
  EXPECT_FALSE(message.load());
  EXPECT_EQ(message.p.at(9, 1, 13), "Current Drive");
  EXPECT_EQ(message.p.at(11, 1, 26), MESSAGE);

  // After the key the question comes back (not the failing list again), and
  // Esc there leaves the dialog.
  LoadRun again(" !\rx\x1b");
  fs::create_directory(again.p.scratch.path() / "A");
  ASSERT_TRUE(again.load());
  EXPECT_FALSE(again.loaded);
  EXPECT_EQ(again.p.device.beeps(), 1);
  EXPECT_EQ(start_of_row(again.p, 8, PROMPT), PROMPT);
  // On a clean area: nothing of the failed list or its message is left.
  for (int r = 9; r <= 24; ++r) EXPECT_EQ(again.p.row(r), std::string(80, ' ')) << r;
}

TEST(LoadDialog, AMessageScrolledUpFromRow22IsBlankedToo) {
  // A list of eight rows leaves the next question on row 21, so the name
  // typed there puts message_row on row 22; the key message then scrolls.
  LoadRun run(" !\rNOPE.DAT\rx");
  for (int i = 0; i < 31; ++i) write_file(run.p.scratch.path() / ("F" + std::to_string(i)), "");
  EXPECT_FALSE(run.load());
  EXPECT_EQ(run.p.state.message_row, 24);  // the second list scrolled to the bottom
  EXPECT_EQ(run.p.screen().find(MESSAGE), std::string::npos) << run.p.screen();
  EXPECT_EQ(run.p.screen().find(KEY_MESSAGE), std::string::npos) << run.p.screen();
}

TEST(LoadFromMenu, ShowsTheDataReviewThenTheMenu) {
  const std::string keys = "\r2\r BASE.DAT\r";
  ScriptedProgram review(keys);
  write_file(review.scratch.path() / "BASE.DAT", EXAMPLE_FILE);
  EXPECT_FALSE(review.run(run_program));
  EXPECT_EQ(review.row(1).substr(29, 23), " D A T A   R E V I E W ");
  EXPECT_EQ(review.state.line, example_line());

  ScriptedProgram menu(keys + " ");
  write_file(menu.scratch.path() / "BASE.DAT", EXAMPLE_FILE);
  EXPECT_FALSE(menu.run(run_program));
  EXPECT_EQ(menu.row(1).substr(31, 18), " M A I N  M E N U ");
}

TEST(LoadFromMenu, ADamagedFileEndsTheProgramWithTheStep) {
  ScriptedProgram p("\r2\r CUT.DAT\r");
  write_file(p.scratch.path() / "CUT.DAT", EXAMPLE_FILE.substr(0, 60));
  int status = -1;
  ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(p.at(3, 1, 41), "ERROR - PROGRAM TERMINATES - PLEASE CHECK");
  EXPECT_EQ(p.row(5).substr(0, 38), "ERROR IN LINE 3103          ERROR CODE");
  EXPECT_EQ(p.row(5).substr(38, 4), " 62 ");
}

}  // namespace
}  // namespace taven
