// A results file or a plot that would overwrite an input: by the same name,
// through a symbolic link, as a hard link, or at the place of an input not
// there yet; results files of an earlier run are no inputs.
#include "study/lines/input_overwrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace taven::study {
namespace {

namespace fs = std::filesystem;
using taven::testing::ScratchDirectory;

TEST(InputOverwrite, AResultsFileThatIsAnInputByNameLinkOrHardLink) {
  ScratchDirectory dir;
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const auto make = [](const fs::path& path) { std::ofstream(path) << "line"; };
  make(dir.path() / "IN.DAT");
  make(dir.path() / "OTHER.DAT");
  make(out / "C.res");
  make(out / "EARLIER.res");
  fs::create_symlink(dir.path() / "IN.DAT", out / "LINKED.res");
  fs::create_hard_link(dir.path() / "OTHER.DAT", out / "HARD.res");
  const std::vector<std::string> written = {"C.res", "EARLIER.res", "LINKED.res", "HARD.res",
                                            "LATER.res"};
  const auto writes = [&](std::string_view name) {
    return std::find(written.begin(), written.end(), name) != written.end();
  };
  struct Case {
    std::string input;
    const char* overwritten;  // the results file's name; nullptr: none
  } cases[] = {
      {(out / "C.res").string(), "C.res"},
      {(dir.path() / "out" / ".." / "out" / "C.res").string(), "C.res"},
      {(dir.path() / "IN.DAT").string(), "LINKED.res"},
      {(dir.path() / "OTHER.DAT").string(), "HARD.res"},
      {(out / "LATER.res").string(), "LATER.res"},     // not there yet, written by the run
      {(dir.path() / "LATER.res").string(), nullptr},  // the same name in another folder
      {(dir.path() / "MISSING.DAT").string(), nullptr},
  };
  for (const Case& c : cases) {
    const auto found =
        find_results_overwriting_input(out.string(), writes, 1, [&](size_t) { return c.input; });
    if (c.overwritten == nullptr) {
      EXPECT_FALSE(found) << c.input << " " << found->output;
      continue;
    }
    ASSERT_TRUE(found) << c.input;
    EXPECT_EQ(found->output, (out / c.overwritten).string());
    EXPECT_EQ(found->input, c.input);
  }
  // An earlier run's results file that is no input is replaced as ever; the
  // first input that clashes is named.
  const std::vector<std::string> inputs = {(dir.path() / "MISSING.DAT").string(),
                                           (dir.path() / "OTHER.DAT").string(),
                                           (dir.path() / "IN.DAT").string()};
  const auto first = find_results_overwriting_input(out.string(), writes, inputs.size(),
                                                    [&](size_t n) { return inputs[n]; });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->input, inputs[1]);
  EXPECT_NE(input_overwrite_message(*first, "the results file").find("would overwrite the input"),
            std::string::npos);

  // A plot: a link to the input, or the input itself.
  fs::create_symlink(dir.path() / "IN.DAT", dir.path() / "plot.svg");
  const std::string in = (dir.path() / "IN.DAT").string();
  EXPECT_TRUE(find_output_overwriting_input((dir.path() / "plot.svg").string(), in));
  EXPECT_TRUE(find_output_overwriting_input(in, in));
  EXPECT_FALSE(find_output_overwriting_input((dir.path() / "new.svg").string(), in));
}

}  // namespace
}  // namespace taven::study
