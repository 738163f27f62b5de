// The recovery file: whenever the program has to end with typed data that are
// in no file, they are saved as RECOVER.DAT, which loads back as they were.
#include "program/recovery_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>

#include "files/failing_file_operations.h"
#include "files/line_data_file.h"
#include "program/error_trap.h"
#include "program/main_menu.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::FailingFileOperations;
using testing::ScriptedProgram;
using testing::write_file;

const std::string SAVED = "Your data were saved in RECOVER.DAT";

LineData typed_english_line() {
  LineData line = example_line();
  line.line_name = "Typed and not saved";
  line.unit_system = 1;
  line.phase_height[1] = 114.8f;
  return line;
}

// The recovery file read back, as a file holds a data set.
std::string recovered(const ScriptedProgram& p, const char* folder = "") {
  LineData line;
  read_line_data_file(p.scratch.path() / folder / RECOVERY_FILE_NAME, line);
  return line_data_file_text(line);
}

std::string as_file(const LineData& line) {
  return line_data_file_text(line);
}

TEST(RecoveryFile, OnlyDataThatAreInNoFileNeedSaving) {
  ScriptedProgram p;
  EXPECT_FALSE(has_unsaved_data(p.state));  // the empty data set of the start
  load_base_case(p.state.line, p.state.build.base_case_name);
  EXPECT_FALSE(has_unsaved_data(p.state));  // the base case of new data
  p.state.line.thunder_days = 41;
  EXPECT_TRUE(has_unsaved_data(p.state));
  p.state.stored_line = p.state.line;  // loaded or saved
  EXPECT_FALSE(has_unsaved_data(p.state));
  p.state.line.phase_x[12] = 9;  // a slot beyond the counts is in no file
  EXPECT_FALSE(has_unsaved_data(p.state));
  p.state.line.line_name = "changed";
  EXPECT_TRUE(has_unsaved_data(p.state));
  // During a run the data set in the user's units counts.
  p.state.line_in_user_units = *p.state.stored_line;
  EXPECT_FALSE(has_unsaved_data(p.state));
  EXPECT_EQ(save_recovery_file(p.state).needed, false);
  EXPECT_FALSE(fs::exists(p.scratch.path() / RECOVERY_FILE_NAME));
}

// A calculation fault (a footing resistance of 0 ohm) on typed English data:
// the termination message, and the data as typed, in feet, in RECOVER.DAT.
TEST(RecoveryFile, ACalculationFaultSavesTheTypedDataInTheirUnits) {
  ScriptedProgram p("\r5\rn\rn\r");
  p.device.set_endless_enter(true);
  LineData typed = typed_english_line();
  typed.footing_percentile[10] = 0;
  p.state.line = typed;
  int status = 0;
  ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(p.at(3, 1, 41), "ERROR - PROGRAM TERMINATES - PLEASE CHECK");
  EXPECT_EQ(p.row(5).substr(0, 42), "ERROR IN LINE 5217          ERROR CODE 11 ");
  EXPECT_EQ(p.row(6).substr(0, SAVED.size() + 1), SAVED + " ");
  EXPECT_EQ(recovered(p), as_file(typed));
}

// A damaged file loaded over typed data ends the program; the recovery file
// holds the typed data, not the half-read file.
TEST(RecoveryFile, ADamagedLoadKeepsTheTypedDataInTheRecoveryFile) {
  ScriptedProgram p("\r2\r CUT.DAT\r");
  write_file(p.scratch.path() / "CUT.DAT", EXAMPLE_FILE.substr(0, 200));
  p.state.line = typed_english_line();
  int status = 0;
  ASSERT_TRUE(p.run([&](ProgramState& s) { status = run_program(s); }));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(p.row(6).substr(0, SAVED.size()), SAVED);
  EXPECT_EQ(recovered(p), as_file(typed_english_line()));
  EXPECT_EQ(p.state.line, typed_english_line());
}

// A line with a text that no file can hold is still rescued: the text is
// written changed, and the message says so.
TEST(RecoveryFile, ATextNoFileCanHoldIsRescuedChanged) {
  ScriptedProgram p;
  p.state.data_drive = "A";
  p.state.line = example_line();
  p.state.line.line_name = "Line 4, \"B\"";
  const RecoveryOutcome outcome = save_recovery_file(p.state);
  ASSERT_TRUE(outcome.saved);
  EXPECT_TRUE(outcome.texts_changed);
  EXPECT_EQ(recovery_message(outcome), "Your data were saved in RECOVER.DAT; \" written as '");
  LineData rescued;
  read_line_data_file(p.scratch.path() / RECOVERY_FILE_NAME, rescued);
  LineData expected = example_line();
  expected.line_name = "Line 4, 'B'";
  EXPECT_EQ(rescued, expected);
}

// Nothing unsaved: the termination screen is as it always was.
TEST(RecoveryFile, NoRecoveryLineWithoutUnsavedData) {
  ScriptedProgram p("\r2\r CUT.DAT\r");
  write_file(p.scratch.path() / "CUT.DAT", EXAMPLE_FILE.substr(0, 200));
  ASSERT_TRUE(p.run(run_program));
  EXPECT_EQ(p.row(6), std::string(80, ' '));
  EXPECT_FALSE(fs::exists(p.scratch.path() / RECOVERY_FILE_NAME));
}

TEST(RecoveryFile, SavedInTheDriveFolderElseInTheStartFolder) {
  ScriptedProgram p;
  fs::create_directory(p.scratch.path() / "b");
  p.state.data_drive = "B";
  p.state.line = typed_english_line();
  EXPECT_TRUE(save_recovery_file(p.state).saved);
  EXPECT_EQ(recovered(p, "b"), as_file(typed_english_line()));

  // The drive folder refuses the new file: the start folder takes it.
  fs::remove(p.scratch.path() / "b" / RECOVERY_FILE_NAME);
  {
    FailingFileOperations refuse(FailingFileOperations::Call::create, 1, EACCES);
    const RecoveryOutcome outcome = save_recovery_file(p.state);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(recovery_message(outcome), SAVED + " in the start folder");
  }
  EXPECT_EQ(recovered(p), as_file(typed_english_line()));
  EXPECT_FALSE(fs::exists(p.scratch.path() / "b" / RECOVERY_FILE_NAME));
}

// Each failure point of the recovery save: the line says the data could not
// be saved, with the code, and no file is left behind.
TEST(RecoveryFile, AFailedRecoverySaveIsSaidPlainly) {
  using Call = FailingFileOperations::Call;
  for (const Call call : {Call::write, Call::sync, Call::link}) {
    ScriptedProgram p;
    p.state.line = typed_english_line();
    RecoveryOutcome outcome;
    {
      FailingFileOperations full(call, 1, ENOSPC);
      outcome = save_recovery_file(p.state);
    }
    EXPECT_TRUE(outcome.needed);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(recovery_message(outcome),
              "Your data could NOT be saved in RECOVER.DAT (ERROR CODE 61)");
    EXPECT_EQ(fs::directory_iterator(p.scratch.path()), fs::directory_iterator());
  }
}

// After Ctrl-C, SIGHUP or SIGTERM the line stands at the foot of the last
// screen; without unsaved data the screen is left as it was.
TEST(RecoveryFile, AnInterruptedProgramSaysSoAtTheFootOfTheScreen) {
  ScriptedProgram p;
  p.state.line = typed_english_line();
  EXPECT_TRUE(recover_after_interrupt(p.state));
  EXPECT_EQ(p.row(25).substr(0, SAVED.size() + 1), SAVED + " ");
  EXPECT_EQ(recovered(p), as_file(typed_english_line()));

  ScriptedProgram unchanged;
  EXPECT_FALSE(recover_after_interrupt(unchanged.state));
  EXPECT_EQ(unchanged.row(25), std::string(80, ' '));
}

// The names a rescue takes: an earlier rescue with other data is kept, and
// only a plain file of the name is ever written.
TEST(RecoveryFile, AnEarlierRescueIsKeptAndOnlyPlainFilesAreWritten) {
  const std::string earlier = "An earlier rescue\r\n";
  const std::string typed = as_file(typed_english_line());
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    const char* taken;
  } cases[] = {
      {"a free folder", [](const fs::path&) {}, "RECOVER.DAT"},
      {"an earlier rescue", [&](const fs::path& d) { write_file(d / "RECOVER.DAT", earlier); },
       "RECOVER1.DAT"},
      {"the same data", [&](const fs::path& d) { write_file(d / "RECOVER.DAT", typed); },
       "RECOVER.DAT"},
      {"two earlier rescues",
       [&](const fs::path& d) {
         write_file(d / "RECOVER.DAT", earlier);
         write_file(d / "RECOVER1.DAT", earlier);
       },
       "RECOVER2.DAT"},
      {"a link to a file elsewhere",
       [&](const fs::path& d) {
         write_file(d / "VICTIM", earlier);
         fs::create_symlink(d / "VICTIM", d / "RECOVER.DAT");
       },
       "RECOVER1.DAT"},
      {"a dangling link",
       [](const fs::path& d) { fs::create_symlink(d / "NEW", d / "RECOVER.DAT"); }, "RECOVER1.DAT"},
      {"a FIFO", [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "RECOVER.DAT").c_str(), 0600), 0); },
       "RECOVER1.DAT"},
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "RECOVER.DAT"); },
       "RECOVER1.DAT"},
  };
  for (const Case& c : cases) {
    ScriptedProgram p;
    const fs::path dir = p.scratch.path();
    c.prepare(dir);
    // What the folder holds: each entry's kind, each file's bytes, each
    // link's target.
    std::map<std::string, fs::file_type> kinds;
    std::map<std::string, std::string> before;
    std::map<std::string, fs::path> links;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      kinds[name] = e.symlink_status().type();
      if (e.is_symlink()) {
        links[name] = fs::read_symlink(e.path());
      } else if (e.is_regular_file()) {
        before[name] = testing::read_file(e.path());
      }
    }
    p.state.line = typed_english_line();
    const RecoveryOutcome outcome = save_recovery_file(p.state);
    ASSERT_TRUE(outcome.saved) << c.name;
    EXPECT_EQ(recovery_message(outcome), std::string("Your data were saved in ") + c.taken)
        << c.name;
    EXPECT_EQ(testing::read_file(dir / c.taken), typed) << c.name;
    for (const auto& [name, bytes] : before) {
      if (name != c.taken) {
        EXPECT_EQ(testing::read_file(dir / name), bytes) << c.name << ": " << name;
      }
    }
    for (const auto& [name, target] : links) {
      EXPECT_TRUE(fs::is_symlink(dir / name)) << c.name;
      EXPECT_EQ(fs::read_symlink(dir / name), target) << c.name;
    }
    for (const auto& [name, kind] : kinds)
      EXPECT_EQ(fs::symlink_status(dir / name).type(), kind) << c.name << ": " << name;
    EXPECT_FALSE(fs::exists(dir / "NEW")) << c.name;
  }
}

// Two endings of two runs leave two rescues; a later rescue of the same run
// takes the place of its own.
TEST(RecoveryFile, TwoEndingsLeaveTwoRescues) {
  ScriptedProgram first;
  first.state.line = typed_english_line();
  EXPECT_EQ(save_recovery_file(first.state).file_name, "RECOVER.DAT");
  first.state.line.line_name = "Typed again in the same run";
  EXPECT_EQ(save_recovery_file(first.state).file_name, "RECOVER.DAT");
  EXPECT_EQ(recovered(first), as_file(first.state.line));

  ScriptedProgram second;
  second.state.start_directory = first.scratch.path();
  second.state.line = typed_english_line();
  second.state.line.line_name = "A second run";
  EXPECT_EQ(save_recovery_file(second.state).file_name, "RECOVER1.DAT");
  EXPECT_EQ(recovered(first), as_file(first.state.line));
  LineData again;
  read_line_data_file(first.scratch.path() / "RECOVER1.DAT", again);
  EXPECT_EQ(as_file(again), as_file(second.state.line));
}

// Ten rescues with other data: the oldest of them gives way. A name that is
// a link to a file older still is no rescue: the link and its file stay.
TEST(RecoveryFile, WhenEveryNameHoldsARescueTheOldestIsReplaced) {
  for (const bool seventh_a_link : {false, true}) {
    ScriptedProgram p;
    const fs::path dir = p.scratch.path();
    const auto now = fs::file_time_type::clock::now();
    for (int n = 0; n < RECOVERY_FILE_NAMES; ++n) {
      const fs::path path = dir / recovery_file_name(n);
      const std::string text = "rescue " + std::to_string(n) + "\r\n";
      // RECOVER4.DAT is the oldest of the plain files.
      auto age = std::chrono::hours(n == 4 ? 100 : 10 - n);
      if (seventh_a_link && n == 7) {
        write_file(dir / "ELSEWHERE", text);
        fs::create_symlink(dir / "ELSEWHERE", path);
        age = std::chrono::hours(200);  // the link's file older still
      } else {
        write_file(path, text);
      }
      fs::last_write_time(path, now - age);
    }
    p.state.line = typed_english_line();
    EXPECT_EQ(save_recovery_file(p.state).file_name, "RECOVER4.DAT") << seventh_a_link;
    for (int n = 0; n < RECOVERY_FILE_NAMES; ++n) {
      const std::string bytes = testing::read_file(dir / recovery_file_name(n));
      EXPECT_EQ(bytes,
                n == 4 ? as_file(typed_english_line()) : "rescue " + std::to_string(n) + "\r\n")
          << seventh_a_link;
    }
    EXPECT_EQ(fs::is_symlink(dir / "RECOVER7.DAT"), seventh_a_link);
  }
}

}  // namespace
}  // namespace taven
