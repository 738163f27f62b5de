// Which files a run computes and in which order: file arguments as given, a
// folder's line data files by name without regard to case, the paths of a
// list; and the files that would write the same results file.
#include "study/lines/line_file_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/error_words.h"
#include "files/steps.h"
#include "study/lines/line_study.h"
#include "study/lines/step_words.h"
#include "support/file_fixtures.h"

namespace taven::study {
namespace {

namespace fs = std::filesystem;

// Goes through size() and the index operator, so a comparison checks the order and the exact
// spelling of each path.
std::vector<std::string> names(const LineFileList& list) {
  std::vector<std::string> out;
  for (size_t n = 0; n < list.size(); ++n) out.push_back(list[n]);
  return out;
}

class LineFileListTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder's name, so tests of this fixture that run at the same
  // time in separate processes do not delete each other's files. Removing the folder first clears
  // what an interrupted run left behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("line-file-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // A folder whose name passes for a line data file: a listing has to leave it out by its kind,
    // not by its name.
    fs::create_directories(dir_ / "lines" / "SUB.DAT");
    // The first, second, third and fourth names are line data files, the others are not: hidden,
    // another extension, no dot, a longer extension. A1.dat and a1.DAT are two files only where
    // the file system tells case apart. The content "x" is no line data, so reading one of them
    // gives an error.
    for (const char* name :
         {"b2.DAT", "A1.dat", "a1.DAT", "B1.Dat", ".hidden.DAT", "notes.txt", "DAT", "x.DATA"})
      std::ofstream(dir_ / "lines" / name) << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(LineFileListTest, AFolderStandsForItsLineDataFilesSortedWithoutRegardToCase) {
  LineFileList list;
  const std::string folder = (dir_ / "lines").string();
  // A false result means the path was taken. The fixture makes no first.DAT or last.DAT; such
  // paths are listed all the same, in the place where they were given.
  EXPECT_FALSE(list.add_path("first.DAT"));
  EXPECT_FALSE(list.add_path(folder));
  EXPECT_FALSE(list.add_path("last.DAT"));
  // Without regard to case A1.dat and a1.DAT are equal, and the capital comes first. A plain byte
  // order would put B1.Dat before a1.DAT.
  EXPECT_EQ(names(list),
            (std::vector<std::string>{"first.DAT", folder + "/A1.dat", folder + "/a1.DAT",
                                      folder + "/B1.Dat", folder + "/b2.DAT", "last.DAT"}));
}

TEST_F(LineFileListTest, AListNamesOnePathALine) {
  // Four things in one text: a CR before the line end, which is dropped, an empty line, which
  // names nothing, a folder given with its slash, and a last line without a line end.
  std::istringstream list_text("one.DAT\r\n\n" + (dir_ / "lines").string() + "/\ntwo.DAT");
  LineFileList list;
  EXPECT_FALSE(list.add_paths_from(list_text));
  // The slash given in the list is used as it is, not doubled.
  const std::string folder = (dir_ / "lines").string() + "/";
  EXPECT_EQ(names(list),
            (std::vector<std::string>{"one.DAT", folder + "A1.dat", folder + "a1.DAT",
                                      folder + "B1.Dat", folder + "b2.DAT", "two.DAT"}));
}

TEST_F(LineFileListTest, AnEntryThatCannotBeLookedUpIsListedForItsRowToSayWhy) {
  // One link leads to a file that is not there, the other to itself, so neither can be followed to
  // learn what it is. They stay in the list, unlike SUB.DAT, which can be looked up and is a
  // folder.
  fs::create_symlink("nowhere.DAT", dir_ / "lines" / "dangling.DAT");
  fs::create_symlink("looping.DAT", dir_ / "lines" / "looping.DAT");
  LineFileList list;
  const std::string folder = (dir_ / "lines").string() + "/";
  EXPECT_FALSE(list.add_path(folder));
  EXPECT_EQ(names(list), (std::vector<std::string>{
                             folder + "A1.dat", folder + "a1.DAT", folder + "B1.Dat",
                             folder + "b2.DAT", folder + "dangling.DAT", folder + "looping.DAT"}));
}

// A list's paths kept as given, to be opened when read: only one that
// cannot be read as a file is looked at again, and a folder says so.
TEST_F(LineFileListTest, AListsPathsOpenedWhenReadAreLookedAtOnlyWhenTheyFail) {
  const std::string folder = (dir_ / "lines").string();
  const std::string file = folder + "/b2.DAT";
  std::istringstream list_text(file + "\n" + folder + "\n" + folder + "/missing.DAT\n");
  LineFileList list;
  // With opened_when_read the folder is not replaced by its files: it stays one entry, and what it
  // is comes out only in read_line_entry.
  EXPECT_FALSE(list.add_paths_from(list_text, LineFileList::PathSeparator::line_end,
                                   LineFileList::ListedPaths::opened_when_read));
  EXPECT_EQ(names(list), (std::vector<std::string>{file, folder, folder + "/missing.DAT"}));
  for (size_t n = 0; n < list.size(); ++n) EXPECT_TRUE(list.entry(n).listed) << n;
  // The file opens but holds only "x", so the error is that of the reading step and not one about
  // the path.
  EXPECT_EQ(read_line_entry(list.entry(0)).error,
            file + ": ERROR IN LINE " + std::to_string(files_step::read_units_and_counts) +
                "  ERROR CODE 62: " + error_in_words(files_step::read_units_and_counts, 62));
  // A folder named by a list is flagged and carries no error text, which leaves it to the caller
  // to put the folder's files in its place.
  const EntryRead folder_read = read_line_entry(list.entry(1));
  EXPECT_TRUE(folder_read.folder);
  EXPECT_TRUE(folder_read.error.empty());
  EXPECT_EQ(read_line_entry(list.entry(2)).error, folder + "/missing.DAT: no such file");

  // A folder's file that became a folder after the listing is a row that
  // says so: only a path of a list stands for a folder's files.
  LineFileList listed;
  EXPECT_FALSE(listed.add_path(folder));
  // The listing has b2.DAT at index 3, after A1.dat, a1.DAT and B1.Dat. Its name is kept from the
  // time of the listing, so the change shows only when it is read.
  fs::remove(dir_ / "lines" / "b2.DAT");
  fs::create_directory(dir_ / "lines" / "b2.DAT");
  const EntryRead now_folder = read_line_entry(listed.entry(3));
  EXPECT_FALSE(now_folder.folder);
  EXPECT_EQ(now_folder.error, file + ": is a folder, not a line data file");
}

// A list's paths come back as they were given, however they share folders;
// a long run of paths in one folder is opened relative to that folder.
TEST_F(LineFileListTest, AListsPathsKeepTheirNamesAndALongRunItsFolder) {
  const std::string folder = (dir_ / "lines").string() + "/";
  // Paths in and out of one folder take turns, and "x/" and "/" have nothing after their last
  // slash: each must come back whole if folder and name are held apart.
  std::vector<std::string> paths = {
      "one.DAT",         folder + "b2.DAT", "x/one.DAT", folder + "A1.dat",
      folder + "a1.DAT", "x/two.DAT",       "x/",        "/",
      folder + "SUB.DAT"};
  // With SUB.DAT before them and b2.DAT after them these make a run of 72 paths in one folder,
  // indexes 8 to 79. The second b2.DAT also shows that a path given twice is kept twice.
  for (int n = 0; n < 70; ++n) paths.push_back(folder + "F" + std::to_string(n) + ".DAT");
  paths.push_back(folder + "b2.DAT");
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  std::istringstream list_text(text);
  LineFileList list;
  EXPECT_FALSE(list.add_paths_from(list_text, LineFileList::PathSeparator::line_end,
                                   LineFileList::ListedPaths::opened_when_read));
  EXPECT_EQ(names(list), paths);
  const LineFileEntry last = list.entry(paths.size() - 1);
  // AT_FDCWD stands for the current directory, against which a full path is opened. Another value
  // is the open folder of the run, and name() is then only the last part of the path.
  EXPECT_NE(last.folder, AT_FDCWD);
  EXPECT_STREQ(last.name(), "b2.DAT");
  // Opened by its short name, but the message still gives the path as it was listed.
  EXPECT_EQ(read_line_entry(list.entry(paths.size() - 2)).error, folder + "F69.DAT: no such file");
  EXPECT_EQ(list.entry(1).folder, AT_FDCWD);  // a run of one
  // Index 8 is SUB.DAT, the start of the long run: a folder is recognized when opened relative to
  // its parent too.
  EXPECT_TRUE(read_line_entry(list.entry(8)).folder);
}

// A folder's files are opened relative to the folder, held open since it was
// listed: moved away meanwhile, its files are still its own.
TEST_F(LineFileListTest, AFoldersFilesAreOpenedRelativeToTheFolder) {
  const fs::path folder = dir_ / "lines";
  // Replaces the "x" with a readable line, so that a successful read can be told from one that
  // found another file.
  std::ofstream(folder / "b2.DAT") << testing::EXAMPLE_FILE;
  LineFileList list;
  EXPECT_FALSE(list.add_path(folder.string()));
  // From here the listed path leads nowhere. An open directory descriptor follows the folder
  // through a rename, so only an open relative to it can still succeed.
  fs::rename(folder, dir_ / "moved");
  const LineFileEntry entry = list.entry(3);
  EXPECT_EQ(entry.path, folder.string() + "/b2.DAT");
  EXPECT_STREQ(entry.name(), "b2.DAT");
  // False because the entry came from a folder; paths that a list names have it true.
  EXPECT_FALSE(entry.listed);
  const EntryRead read = read_line_entry(entry);
  ASSERT_TRUE(read.line) << read.error;
  EXPECT_EQ(*read.line, testing::example_line());
  // A find result of 0 means the message begins with this text: the old path, although the file
  // now lies elsewhere, and a reading error instead of a missing file.
  EXPECT_EQ(read_line_entry(list.entry(0)).error.find(folder.string() + "/A1.dat: ERROR IN LINE"),
            0u);
}

TEST(LineFileList, NulSeparatedPathsMayHoldLineEndsAndCarriageReturns) {
  using namespace std::string_literals;
  // The s suffix keeps the whole literal; made from a plain character pointer the string would end
  // at the first NUL. The two NULs in a row enclose an empty path, which is left out, and the last
  // path needs no NUL after it.
  std::istringstream list_text("one\nline.DAT\0\0two.DAT\r\0last.DAT"s);
  LineFileList list;
  EXPECT_FALSE(list.add_paths_from(list_text, LineFileList::PathSeparator::nul));
  // The CR after two.DAT stays part of the name, while a list separated by line ends drops it.
  EXPECT_EQ(names(list), (std::vector<std::string>{"one\nline.DAT", "two.DAT\r", "last.DAT"}));
}

TEST(LineDataFileName, IsDatInAnyCaseAndNotHidden) {
  for (const char* name : {"A.DAT", "a.dat", "LINE 1.Dat", "x.dAt"})
    EXPECT_TRUE(is_line_data_file_name(name)) << name;
  // "DAT" has no dot before it, and ".DAT" counts as hidden although it ends the right way.
  for (const char* name : {".DAT", ".a.DAT", "DAT", "a.DATA", "a.txt", "a.DA", ""})
    EXPECT_FALSE(is_line_data_file_name(name)) << name;
}

TEST(ResultsNameClash, FindsTheFirstFileThatWouldOverwriteAnother) {
  LineFileList list;
  for (const char* path : {"a/ONE.DAT", "a/TWO.DAT", "a/ONE.DAT", "b/TWO.DAT", "b/ONE.DAT"})
    list.add_path(path);
  // Index 2 repeats the path of index 0, which is no clash. Index 3 is the first to give another
  // path's results name, that of index 1; b/ONE.DAT would clash with index 0 but comes later.
  const auto clash = find_results_name_clash(list);
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->earlier, 1u);
  EXPECT_EQ(clash->later, 3u);
  EXPECT_EQ(clash->results_name, "TWO.res");

  // The same path twice is allowed, and ONE and one give different results names, because case
  // counts here.
  LineFileList distinct;
  for (const char* path : {"a/ONE.DAT", "a/ONE.DAT", "a/one.DAT", "TWO.DAT"})
    distinct.add_path(path);
  EXPECT_FALSE(find_results_name_clash(distinct));
}

TEST(ResultsNames, TheNamesARunOrASweepWrites) {
  LineFileList list;
  for (const char* path : {"a/ONE.DAT", "b/two.dat", "THREE"}) list.add_path(path);
  // The folder is dropped and the extension replaced; THREE has none and simply gets .res. The
  // stem keeps its case, so two.res is in the set and TWO.res is not.
  const ResultsNameSet run(list);
  for (const char* name : {"ONE.res", "two.res", "THREE.res"}) EXPECT_TRUE(run.contains(name));
  for (const char* name : {"one.res", "TWO.res", "ONE.DAT", "FOUR.res", ""})
    EXPECT_FALSE(run.contains(name)) << name;

  // The number is the place of the value in the sweep, counted from 1, not the value itself.
  EXPECT_EQ(sweep_results_name("d/BASE.DAT", "footing_scale", 2), "BASE-footing_scale-2.res");
  EXPECT_EQ(grid_results_name("BASE.DAT", "footing_scale", 2, "tower_height", 13),
            "BASE-footing_scale-2-tower_height-13.res");
  // A name counts only if the run would write exactly it: 1 to 12 are in range, 0 and 13 are not,
  // and "02" is refused because the number is written without a leading zero.
  struct Case {
    const char* name;
    bool written;  // by a sweep of 12 footing scales, or a grid of them by 3 tower heights
  } sweep[] = {{"BASE-footing_scale-1.res", true},   {"BASE-footing_scale-12.res", true},
               {"BASE-footing_scale-13.res", false}, {"BASE-footing_scale-0.res", false},
               {"BASE-footing_scale-02.res", false}, {"BASE-footing_scale-.res", false},
               {"BASE-tower_height-1.res", false},   {"BASE-footing_scale-1.resx", false},
               {"base-footing_scale-1.res", false}},
    grid[] = {{"BASE-footing_scale-12-tower_height-3.res", true},
              {"BASE-footing_scale-12-tower_height-4.res", false},
              {"BASE-footing_scale-1-tower_height-1.res", true},
              {"BASE-tower_height-1-footing_scale-1.res", false},
              {"BASE-footing_scale-1.res", false}};
  for (const Case& c : sweep)
    EXPECT_EQ(is_sweep_results_name(c.name, "d/BASE.DAT", "footing_scale", 12), c.written)
        << c.name;
  // Both numbers have their own limit, 12 and 3, and the variables must stand in the order given;
  // a name with only the first of them belongs to a sweep, not to this grid.
  for (const Case& c : grid)
    EXPECT_EQ(is_grid_results_name(c.name, "d/BASE.DAT", "footing_scale", 12, "tower_height", 3),
              c.written)
        << c.name;
}

}  // namespace
}  // namespace taven::study
