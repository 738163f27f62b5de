// Which files a run computes and in which order: file arguments as given, a
// folder's line data files by name without regard to case, the paths of a
// list; and the files that would write the same results file.
#include "study/lines/line_file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace taven::study {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const LineFileList& list) {
  std::vector<std::string> out;
  for (size_t n = 0; n < list.size(); ++n) out.push_back(list[n]);
  return out;
}

class LineFileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("line-file-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "lines" / "SUB.DAT");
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
  EXPECT_FALSE(list.add_path("first.DAT"));
  EXPECT_FALSE(list.add_path(folder));
  EXPECT_FALSE(list.add_path("last.DAT"));
  EXPECT_EQ(names(list),
            (std::vector<std::string>{"first.DAT", folder + "/A1.dat", folder + "/a1.DAT",
                                      folder + "/B1.Dat", folder + "/b2.DAT", "last.DAT"}));
}

TEST_F(LineFileListTest, AListNamesOnePathALine) {
  std::istringstream list_text("one.DAT\r\n\n" + (dir_ / "lines").string() + "/\ntwo.DAT");
  LineFileList list;
  EXPECT_FALSE(list.add_paths_from(list_text));
  const std::string folder = (dir_ / "lines").string() + "/";
  EXPECT_EQ(names(list),
            (std::vector<std::string>{"one.DAT", folder + "A1.dat", folder + "a1.DAT",
                                      folder + "B1.Dat", folder + "b2.DAT", "two.DAT"}));
}

TEST(LineDataFileName, IsDatInAnyCaseAndNotHidden) {
  for (const char* name : {"A.DAT", "a.dat", "LINE 1.Dat", "x.dAt"})
    EXPECT_TRUE(is_line_data_file_name(name)) << name;
  for (const char* name : {".DAT", ".a.DAT", "DAT", "a.DATA", "a.txt", "a.DA", ""})
    EXPECT_FALSE(is_line_data_file_name(name)) << name;
}

TEST(ResultsNameClash, FindsTheFirstFileThatWouldOverwriteAnother) {
  LineFileList list;
  for (const char* path : {"a/ONE.DAT", "a/TWO.DAT", "a/ONE.DAT", "b/TWO.DAT", "b/ONE.DAT"})
    list.add_path(path);
  const auto clash = find_results_name_clash(list);
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->earlier, 1u);
  EXPECT_EQ(clash->later, 3u);
  EXPECT_EQ(clash->results_name, "TWO.res");

  LineFileList distinct;
  for (const char* path : {"a/ONE.DAT", "a/ONE.DAT", "a/one.DAT", "TWO.DAT"})
    distinct.add_path(path);
  EXPECT_FALSE(find_results_name_clash(distinct));
}

}  // namespace
}  // namespace taven::study
