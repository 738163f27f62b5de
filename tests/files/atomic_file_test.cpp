// Saving a file: every failure leaves the previous file as it was and no
// other file behind; links, devices and read-only folders are treated as the
// user would expect.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/run_time_error.h"
#include "files/failing_file_operations.h"
#include "files/line_data_file.h"
#include "files/steps.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::FailingFileOperations;
using testing::read_file;
using testing::ScratchDirectory;
using testing::write_file;
using Call = FailingFileOperations::Call;
namespace step = files_step;

const std::string OLD = "previous contents\r\n";

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each failure point of a save, with the step and code the user is shown.
TEST(AtomicSave, EveryFailurePointLeavesThePreviousFileAndNothingElse) {
  struct Case {
    Call call;
    int nth;
    int errno_value;
    int step;
    int code;
    bool unnamed_only = false;  // a call only a file without a name makes
  } cases[] = {
      {Call::write, 1, ENOSPC, step::write_line_data_file, 61},
      {Call::write, 1, EIO, step::write_line_data_file, 57},
      {Call::sync, 1, EIO, step::close_line_data_file, 57},
      {Call::link, 1, EIO, step::replace_line_data_file, 57, true},     // under the target's name
      {Call::link, 2, ENOSPC, step::replace_line_data_file, 61, true},  // under a hidden name
      {Call::rename, 1, EIO, step::replace_line_data_file, 57},
      {Call::sync, 2, EIO, step::replace_line_data_file, 57},  // the folder's sync
      {Call::create, 1, ENOSPC, step::create_line_data_file, 61},
  };
  for (const bool named : {false, true}) {
    for (const Case& c : cases) {
      if (named && c.unnamed_only) continue;
      ScratchDirectory dir;
      const fs::path target = dir.path() / "LINE.DAT";
      write_file(target, OLD);
      {
        // A file system without unnamed files: the first creation is refused
        // as unsupported, and the failure counted from the next one.
        struct NamedFirst : FailingFileOperations {
          NamedFirst(const Case& k) : FailingFileOperations(k.call, k.nth, k.errno_value) {}
          int create(int fd, const char* name, int flags) override {
            if ((flags & O_TMPFILE) == O_TMPFILE) {
              errno = EOPNOTSUPP;
              return -1;
            }
            return FailingFileOperations::create(fd, name, flags);
          }
        };
        std::unique_ptr<FailingFileOperations> ops =
            named ? std::make_unique<NamedFirst>(c)
                  : std::make_unique<FailingFileOperations>(c.call, c.nth, c.errno_value);
        try {
          write_line_data_file(target, example_line());
          ADD_FAILURE() << "saved despite the failure";
        } catch (const RunTimeError& e) {
          EXPECT_EQ(e.step(), c.step) << static_cast<int>(c.call) << " " << c.nth;
          EXPECT_EQ(e.code(), c.code) << static_cast<int>(c.call) << " " << c.nth;
        }
        EXPECT_TRUE(ops->failed());
      }
      // The folder's sync comes after the rename: the new file is in place.
      const bool renamed = c.call == Call::sync && c.nth == 2;
      EXPECT_EQ(read_file(target), renamed ? EXAMPLE_FILE : OLD) << named;
      EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"LINE.DAT"}) << named;
      // The next save goes through.
      write_line_data_file(target, example_line());
      EXPECT_EQ(read_file(target), EXAMPLE_FILE);
      EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"LINE.DAT"});
    }
  }
}

TEST(AtomicSave, ALinkIsFollowedAndKept) {
  ScratchDirectory dir;
  fs::create_directory(dir.path() / "real");
  write_file(dir.path() / "real" / "LINE.DAT", OLD);
  fs::create_symlink("real/LINE.DAT", dir.path() / "LINK.DAT");
  write_line_data_file(dir.path() / "LINK.DAT", example_line());
  EXPECT_TRUE(fs::is_symlink(dir.path() / "LINK.DAT"));
  EXPECT_EQ(read_file(dir.path() / "real" / "LINE.DAT"), EXAMPLE_FILE);
  EXPECT_EQ(names_in(dir.path() / "real"), std::vector<std::string>{"LINE.DAT"});

  // A link to a file not yet there creates it.
  fs::create_symlink("real/NEW.DAT", dir.path() / "DANGLING.DAT");
  write_line_data_file(dir.path() / "DANGLING.DAT", example_line());
  EXPECT_TRUE(fs::is_symlink(dir.path() / "DANGLING.DAT"));
  EXPECT_EQ(read_file(dir.path() / "real" / "NEW.DAT"), EXAMPLE_FILE);
}

TEST(AtomicSave, WhatIsNotAnOrdinaryFileIsRefusedAndKept) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo((dir.path() / "PIPE.DAT").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "FOLDER.DAT");
  fs::create_symlink("/dev/null", dir.path() / "NULL.DAT");
  for (const char* name : {"PIPE.DAT", "FOLDER.DAT", "NULL.DAT"}) {
    try {
      write_line_data_file(dir.path() / name, example_line());
      ADD_FAILURE() << name << " written";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), step::create_line_data_file) << name;
      EXPECT_EQ(e.code(), 70) << name;
    }
  }
  EXPECT_TRUE(fs::is_fifo(dir.path() / "PIPE.DAT"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "FOLDER.DAT"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "NULL.DAT"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A folder that refuses new files (a shared folder) with a file the user may
// write: the file itself is rewritten; a new name there is refused.
TEST(AtomicSave, AWritableFileInAFolderThatRefusesNewFilesIsRewrittenInPlace) {
  ScratchDirectory dir;
  const fs::path target = dir.path() / "LINE.DAT";
  write_file(target, OLD + OLD + OLD);
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  struct ReadOnlyFolder : FileOperations {
    int create(int, const char*, int) override {
      errno = EACCES;
      return -1;
    }
  } read_only;
  set_file_operations(&read_only);
  write_line_data_file(target, example_line());
  int code = 0;
  try {
    write_line_data_file(dir.path() / "NEW.DAT", example_line());
  } catch (const RunTimeError& e) {
    code = e.code();
  }
  set_file_operations(nullptr);
  EXPECT_EQ(code, 70);
  EXPECT_EQ(read_file(target), EXAMPLE_FILE);
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, rewritten
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"LINE.DAT"});
}

// Hidden files of saves whose process was killed are removed by the next
// save into the folder; those of a running process are left alone.
TEST(AtomicSave, TemporaryFilesOfKilledSavesAreRemoved) {
  ScratchDirectory dir;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string stale = ".taven-save-" + std::to_string(child) + "-3.tmp";
  const std::string running = ".taven-save-" + std::to_string(getppid()) + "-0.tmp";
  const std::string other = ".taven-save-notapid.tmp";
  for (const std::string& name : {stale, running, other}) write_file(dir.path() / name, "x");
  write_line_data_file(dir.path() / "LINE.DAT", example_line());
  std::vector<std::string> expected{other, running, "LINE.DAT"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in(dir.path()), expected);

  long pid = 0;
  EXPECT_TRUE(is_save_temporary_name(stale, &pid));
  EXPECT_EQ(pid, child);
  for (const char* name : {".taven-save-12.tmp", "taven-save-1-2.tmp", ".taven-save--2.tmp",
                           ".taven-save-1-2.tmpx", ".taven-save-0-1.tmp"})
    EXPECT_FALSE(is_save_temporary_name(name, &pid)) << name;
}

TEST(AtomicSave, AnOutputNotCommittedLeavesNothing) {
  ScratchDirectory dir;
  write_file(dir.path() / "R.RES", OLD);
  {
    AtomicOutput output(dir.path() / "R.RES", {1, 2, 3, 4});
    output.write("partial");
  }
  {
    AtomicOutput output(dir.path() / "NEW.RES", {1, 2, 3, 4});
    output.write("complete");
    output.commit();
  }
  EXPECT_EQ(read_file(dir.path() / "R.RES"), OLD);
  EXPECT_EQ(read_file(dir.path() / "NEW.RES"), "complete");
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"NEW.RES", "R.RES"}));
}

// A new file only under a free name: whatever holds the name (a file, a
// folder, a FIFO, a link even when dangling) stays, also when it came while
// the new file was being written, and nothing is left behind.
TEST(AtomicSave, ANewFileOnlyTakesAFreeName) {
  ScratchDirectory dir;
  const ReplaceSteps steps{1, 2, 3, 4};
  write_file(dir.path() / "FILE.DAT", OLD);
  fs::create_directory(dir.path() / "FOLDER.DAT");
  ASSERT_EQ(mkfifo((dir.path() / "PIPE.DAT").c_str(), 0600), 0);
  fs::create_symlink("FILE.DAT", dir.path() / "LINK.DAT");
  fs::create_symlink("ELSEWHERE.DAT", dir.path() / "DANGLING.DAT");
  for (const char* name : {"FILE.DAT", "FOLDER.DAT", "PIPE.DAT", "LINK.DAT", "DANGLING.DAT"})
    EXPECT_FALSE(write_new_file(dir.path() / name, "new\r\n", steps)) << name;
  EXPECT_EQ(read_file(dir.path() / "FILE.DAT"), OLD);
  EXPECT_FALSE(fs::exists(dir.path() / "ELSEWHERE.DAT"));

  EXPECT_TRUE(write_new_file(dir.path() / "FREE.DAT", "new\r\n", steps));
  EXPECT_EQ(read_file(dir.path() / "FREE.DAT"), "new\r\n");

  {
    AtomicOutput output(dir.path() / "LATE.DAT", steps, Durability::synced,
                        NameUse::free_name_only);
    output.write("new\r\n");
    fs::create_symlink("FILE.DAT", dir.path() / "LATE.DAT");  // taken meanwhile
    output.commit();
    EXPECT_TRUE(output.name_taken());
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / "LATE.DAT"));
  EXPECT_EQ(read_file(dir.path() / "FILE.DAT"), OLD);
  EXPECT_EQ(names_in(dir.path()),
            (std::vector<std::string>{"DANGLING.DAT", "FILE.DAT", "FOLDER.DAT", "FREE.DAT",
                                      "LATE.DAT", "LINK.DAT", "PIPE.DAT"}));
}

// A plain file is replaced by its name: a link of the name is refused and
// what it points to stays.
TEST(AtomicSave, APlainFileIsReplacedButNeverThroughALink) {
  ScratchDirectory dir;
  write_file(dir.path() / "FILE.DAT", OLD);
  fs::create_symlink("FILE.DAT", dir.path() / "LINK.DAT");
  replace_plain_file(dir.path() / "FILE.DAT", "new\r\n", {1, 2, 3, 4});
  EXPECT_EQ(read_file(dir.path() / "FILE.DAT"), "new\r\n");
  try {
    replace_plain_file(dir.path() / "LINK.DAT", "other\r\n", {1, 2, 3, 4});
    ADD_FAILURE() << "written through the link";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), 1);
    EXPECT_EQ(e.code(), 70);
  }
  EXPECT_EQ(read_file(dir.path() / "FILE.DAT"), "new\r\n");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "LINK.DAT"));
}

// What a folder holds: each name with the contents of a file, the target of
// a link, or what else it is, and the permissions of files.
std::map<std::string, std::string> folder_contents(const fs::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    if (e.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      const auto mode = static_cast<int>(fs::status(e.path()).permissions());
      contents[name] = std::to_string(mode) + " " + read_file(e.path());
    } else {
      contents[name] = e.is_directory() ? "folder" : "other";
    }
  }
  return contents;
}

using Save = void (*)(const fs::path&, std::string_view, const ReplaceSteps&, Durability);

struct SaveOutcome {
  int step = 0;
  int code = 0;
  std::map<std::string, std::string> contents;
  bool operator==(const SaveOutcome&) const = default;
};

// A file expected under a new name ends as replace_file leaves it, at each
// failure point, synced or not, whatever has the name: nothing, a file, a
// folder, a FIFO. The same step and code, and the same names, contents and
// permissions in the folder. A link is saved as replace_file saves it after
// a first attempt in the link's own folder, which spends a failure made to
// happen once: for links the outcome without failures is compared.
TEST(AtomicSave, AFileExpectedUnderANewNameEndsAsAReplacedOne) {
  const struct {
    Call call;
    int nth;
    int errno_value;
  } failures[] = {{Call::create, 1, ENOSPC}, {Call::create, 1, EACCES}, {Call::write, 1, ENOSPC},
                  {Call::write, 1, EIO},     {Call::sync, 1, EIO},      {Call::link, 1, EIO},
                  {Call::link, 2, ENOSPC},   {Call::rename, 1, EIO},    {Call::sync, 2, EIO},
                  {Call::create, 9, EIO}};  // never reached: the save goes through
  const auto taken_by = [](const fs::path& dir, int what) {
    const fs::path target = dir / "R.RES";
    fs::create_directory(dir / "sub");
    switch (what) {
      case 1:
        write_file(target, OLD);
        fs::permissions(target, fs::perms(0640));
        break;
      case 2:
        write_file(dir / "sub" / "REAL.RES", OLD);
        fs::create_symlink("sub/REAL.RES", target);
        break;
      case 3:
        fs::create_symlink("sub/NONE.RES", target);
        break;
      case 4:
        fs::create_directory(target);
        break;
      case 5:
        ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        break;
      default:
        break;
    }
  };
  for (const Durability durability : {Durability::synced, Durability::unsynced}) {
    for (int what = 0; what <= 5; ++what) {
      for (const auto& f : failures) {
        const bool link = what == 2 || what == 3;
        if (link && f.nth != 9) continue;
        const auto outcome = [&](Save save) {
          ScratchDirectory dir;
          taken_by(dir.path(), what);
          SaveOutcome o;
          {
            FailingFileOperations failing(f.call, f.nth, f.errno_value);
            try {
              save(dir.path() / "R.RES", "new contents", {1, 2, 3, 4}, durability);
            } catch (const RunTimeError& e) {
              o.step = e.step();
              o.code = e.code();
            }
          }
          o.contents = folder_contents(dir.path());
          return o;
        };
        const SaveOutcome replaced = outcome(&replace_file);
        const SaveOutcome expected_new = outcome(&write_file_expecting_new_name);
        EXPECT_TRUE(expected_new == replaced)
            << "name taken by " << what << ", call " << static_cast<int>(f.call) << " " << f.nth
            << " errno " << f.errno_value << (durability == Durability::synced ? " synced" : "")
            << ": step " << expected_new.step << " code " << expected_new.code << " against "
            << replaced.step << " " << replaced.code;
      }
    }
  }
  // A folder that refuses new files: its file is rewritten in place by
  // both, a new name refused by both.
  struct ReadOnlyFolder : FileOperations {
    int create(int, const char*, int) override {
      errno = EACCES;
      return -1;
    }
  };
  for (const Save save : {&replace_file, &write_file_expecting_new_name}) {
    ScratchDirectory dir;
    const fs::path target = dir.path() / "R.RES";
    write_file(target, OLD);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    ReadOnlyFolder read_only;
    set_file_operations(&read_only);
    save(target, "new contents", {1, 2, 3, 4}, Durability::unsynced);
    int code = 0;
    try {
      save(dir.path() / "NEW.RES", "new contents", {1, 2, 3, 4}, Durability::unsynced);
    } catch (const RunTimeError& e) {
      code = e.code();
    }
    set_file_operations(nullptr);
    EXPECT_EQ(code, 70);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    const std::string mode = std::to_string(before.st_mode & 07777);
    EXPECT_EQ(folder_contents(dir.path()),
              (std::map<std::string, std::string>{{"R.RES", mode + " new contents"}}));
  }
}

}  // namespace
}  // namespace taven
