// Drive letters and typed names on the host file system.
#include "files/drive_map.h"

#include "core/run_time_error.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::write_file;

TEST(DriveMap, ADriveIsItsLetterFolderOfEitherCaseOrTheStartDirectory) {
  ScratchDirectory dir;
  fs::create_directory(dir.path() / "A");
  fs::create_directory(dir.path() / "b");
  write_file(dir.path() / "C", "a file, not a folder");
  EXPECT_EQ(drive_directory(dir.path(), 'A'), dir.path() / "A");
  EXPECT_EQ(drive_directory(dir.path(), 'B'), dir.path() / "b");
  EXPECT_EQ(drive_directory(dir.path(), 'C'), dir.path());
  EXPECT_EQ(drive_directory(dir.path(), 'D'), dir.path());
}

TEST(DriveMap, TypedNamesBecomeHostPaths) {
  ScratchDirectory dir;
  const fs::path& d = dir.path();
  fs::create_directories(d / "Lines" / "old");
  write_file(d / "BASE.DAT", "");
  write_file(d / "Lines" / "north.dat", "");
  fs::create_directory(d / "north.dat2");
  struct Case {
    const char* typed;
    fs::path expected;
  } cases[] = {
      {"A:BASE.DAT", d / "BASE.DAT"},
      {"A:base.dat", d / "BASE.DAT"},  // letter case ignored without an exact match
      {"A:NEW.DAT", d / "NEW.DAT"},    // a new file keeps the typed name
      {"A:LINES\\NORTH.DAT", d / "Lines" / "north.dat"},  // backslash separates folders
      {"A:lines/OLD\\x.dat", d / "Lines" / "old" / "x.dat"},
      {"A:\\BASE.DAT", d / "BASE.DAT"},    // from the drive's own folder
      {"A:NORTH.DAT2", d / "NORTH.DAT2"},  // a folder does not match a file name
      {"A:north.dat2", d / "north.dat2"},  // but is kept when named exactly
      {"A:MISSING\\X.DAT", d / "MISSING" / "X.DAT"},
  };
  for (const Case& c : cases) EXPECT_EQ(host_path(d, c.typed, 3999), c.expected) << c.typed;

  for (const char* bad : {"A:B:BASE.DAT", "A:", "A:LINES\\", "A:LINES\\\\X", "BASE.DAT"}) {
    testing::expect_run_time_error(
        3999, error_code::bad_file_name, [&] { host_path(d, bad, 3999); }, bad);
  }
}

}  // namespace
}  // namespace taven
