// The directory list of the load dialog: its 18-column cells and the order of its entries.
#include "program/file_dialogs/directory_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/run_time_error.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::write_file;

// Checks how a directory entry becomes a cell of the list and which entries of a folder are
// returned. The first test gives names straight to directory_cell; the second fills a scratch
// folder for drive_entries and free_bytes. A cell is a name part of 12 columns and six more for
// the folder mark, and a longer name widens the name part by 18 at a time, to 30, 48 or 66.
TEST(DirectoryList, CellsAre18ColumnsWithTheFolderMark) {
  // A table of literals: an array of aggregates holding std::string members
  // makes GCC 12 at -O3 warn about its exception cleanup (maybe-uninitialized).
  struct Case {
    const char* name;
    bool is_directory;
    const char* cell;
  } cases[] = {
      {"BASE.DAT", false, "BASE    .DAT      "},
      {"LINES", true, "LINES       <DIR> "},
      {"ABCDEFGH.TXT", false, "ABCDEFGH.TXT      "},
      {"A.B", true, "A       .B  <DIR> "},
      {"README", false, "README            "},
      {"a-much-longer-name.text", true, "a-much-longer-name.text       <DIR> "},
      {"NINECHARS", false, "NINECHARS         "},
      {"TWO.DOTS.X", false, "TWO.DOTS.X        "},
      {"bad\x1b[2Jname", false, "bad?[2Jname       "},
  };
  for (const Case& c : cases) {
    const DirectoryEntry entry{c.name, c.is_directory};
    EXPECT_EQ(directory_cell(entry), c.cell) << c.name;
    // Cells stand side by side in the list, so any other width would push the entries after it off
    // their columns.
    EXPECT_EQ(directory_cell(entry).size() % 18, 0u) << c.name;
  }
  // A long name takes the cells its text and the mark need.
  const auto expect_cell = [](const std::string& name, bool is_directory, const std::string& cell) {
    const DirectoryEntry entry{name, is_directory};
    EXPECT_EQ(directory_cell(entry), cell) << name;
  };
  expect_cell("name-of-twelve", false, "name-of-twelve" + std::string(22, ' '));
  expect_cell("abcdefghijkl", true, "abcdefghijkl<DIR> ");
  expect_cell(std::string(37, 'n'), false, std::string(37, 'n') + std::string(17, ' '));
  expect_cell(std::string(48, 'n'), true, std::string(48, 'n') + "<DIR> ");
  // 48 letters fill the name part exactly; the 49th widens it to 66, which puts 17 blanks before
  // the mark and makes the cell 72 wide.
  expect_cell(std::string(49, 'n'), true, std::string(49, 'n') + std::string(17, ' ') + "<DIR> ");
}

TEST(DirectoryList, EntriesInNameOrderWithoutHiddenOnes) {
  ScratchDirectory dir;
  // The files are created out of name order, so A1 coming first below is not just the order of
  // creation.
  write_file(dir.path() / "b.dat", "");
  write_file(dir.path() / ".hidden", "");
  fs::create_directory(dir.path() / "A1");
  const std::vector<DirectoryEntry> entries = drive_entries(dir.path(), 3010);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "A1");
  EXPECT_TRUE(entries[0].is_directory);
  EXPECT_EQ(entries[1].name, "b.dat");
  EXPECT_FALSE(entries[1].is_directory);

  // A1 was left empty above and must stay so: an empty folder gives file_not_found, a missing one
  // disk_not_ready.
  struct Case {
    fs::path folder;
    int code;
  } failing[] = {{dir.path() / "A1", error_code::file_not_found},
                 {dir.path() / "gone", error_code::disk_not_ready}};
  for (const Case& c : failing) {
    testing::expect_run_time_error(
        3010, c.code, [&] { drive_entries(c.folder, 3010); }, c.folder);
  }
  // The amount depends on the disk the test runs on, so only its sign is checked.
  EXPECT_GT(free_bytes(dir.path(), 3011), 0);
}

}  // namespace
}  // namespace taven
