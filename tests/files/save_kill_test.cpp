// A save killed at any moment: the file is the old one or the new one, byte
// for byte, and no temporary file remains once the next save has run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "files/file_operations.h"
#include "files/line_data_file.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::example_line;
using testing::read_file;
using testing::ScratchDirectory;

// A file system without unnamed files: every save goes through a hidden name.
struct NamedTemporariesOnly : FileOperations {
  int create(int folder_fd, const char* name, int flags) override {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    return FileOperations::create(folder_fd, name, flags);
  }
};

LineData version(int n) {
  LineData line = example_line();
  line.line_name = "Version " + std::to_string(n);
  line.thunder_days = static_cast<Single>(n);
  return line;
}

// Forks a process that runs `body` and exits.
template <typename Body>
pid_t start_child(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

TEST(SaveKill, AKilledSaveLeavesTheOldOrTheNewFileAndNoTemporaryAfterTheNextSave) {
  constexpr int KILLS = 20;
  ScratchDirectory dir;
  const fs::path target = dir.path() / "LINE.DAT";
  // Written directly: a process cleans a folder of leftovers at its first
  // save there, so the saves under test are all made by child processes.
  testing::write_file(target, line_data_file_text(version(0)));
  const std::string first = line_data_file_text(version(0));
  const std::string second = line_data_file_text(version(1));
  std::mt19937 random(2024);
  int temporaries_seen = 0;
  for (int kill = 0; kill < KILLS; ++kill) {
    const bool named = kill % 2 == 1;
    // Saves the two versions in turn until killed.
    const pid_t saver = start_child([&] {
      NamedTemporariesOnly named_only;
      if (named) set_file_operations(&named_only);
      for (int n = 0;; ++n) write_line_data_file(target, version(n % 2));
    });
    ASSERT_GT(saver, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
    ::kill(saver, SIGKILL);
    int status = 0;
    waitpid(saver, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string text = read_file(target);
    EXPECT_TRUE(text == first || text == second) << "after kill " << kill << ": " << text;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "LINE.DAT") ++temporaries_seen;

    // The next save, by another process, removes what the killed one left.
    const pid_t next = start_child([&] { write_line_data_file(target, version(0)); });
    waitpid(next, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"LINE.DAT"}) << "after kill " << kill;
    EXPECT_EQ(read_file(target), first);
  }
  RecordProperty("temporaries_left_by_kills", temporaries_seen);
}

}  // namespace
}  // namespace taven
