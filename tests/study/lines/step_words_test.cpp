// The words of every error code and step are the words of docs/errors.md:
// each table row there is a row of the tables of the codes
// (core/error_words.cpp) and of the steps (each subsystem's steps.cpp), and
// each row of those tables is in the document; the messages are built from
// them.
#include "study/lines/step_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace taven::study {
namespace {

std::string docs_errors_path() {
  return std::string(TAVEN_GOLDEN_DIR) + "/../../docs/errors.md";
}

TEST(ErrorWords, AreTheWordsOfTheErrorsDocument) {
  std::ifstream doc(docs_errors_path());
  ASSERT_TRUE(doc) << docs_errors_path();
  // Cells between "| ", " | " and " |"; an empty cell is "| |".
  const std::regex step_row(R"(^\| (\d{4}) \| ?(.*?) ?\| ?(.*?) ?\| ?(.*?) ?\|$)");
  const std::regex code_row(R"(^\| (\d{1,2}) \| ?(.*?) ?\| ?(.*?) ?\|$)");
  std::set<int> steps;
  std::set<int> codes;
  std::smatch m;
  for (std::string line; std::getline(doc, line);) {
    if (std::regex_match(line, m, step_row)) {
      const int step = std::stoi(m[1]);
      steps.insert(step);
      const StepWords* words = find_step_words(all_step_words(), step);
      ASSERT_NE(words, nullptr) << "step " << step << " of docs/errors.md has no words in the code";
      EXPECT_EQ(m[2].str(), words->what_failed) << step;
      EXPECT_EQ(m[3].str(), words->codes) << step;
      EXPECT_EQ(m[4].str(), words->what_to_do) << step;
    } else if (std::regex_match(line, m, code_row)) {
      const int code = std::stoi(m[1]);
      codes.insert(code);
      const ErrorCodeWords* words = find_code_words(code);
      ASSERT_NE(words, nullptr) << "code " << code;
      EXPECT_EQ(m[2].str(), words->meaning) << code;
      EXPECT_EQ(m[3].str(), words->what_to_do) << code;
    }
  }
  for (const StepWords& w : all_step_words()) EXPECT_EQ(steps.count(w.step), 1u) << w.step;
  for (const ErrorCodeWords& w : error_code_words()) EXPECT_EQ(codes.count(w.code), 1u) << w.code;
}

TEST(ErrorWords, SayWhatFailedAndWhatToCheck) {
  EXPECT_EQ(error_in_words(5217, 11),
            "critical current at 6 µs: division by zero; enter a footing resistance above 0");
  // "as 3102" stands for that step's advice, of which the first sentence.
  EXPECT_EQ(error_in_words(3103, 62),
            "reading a phase line: input past end of file: a line data file that is cut short; "
            "the file is damaged: restore it from a copy or enter the line again");
  // A step that cannot fail has the code's advice; capitals stay.
  EXPECT_EQ(error_in_words(4120, 11),
            "BETA guess, 22 / average height of the first exposed conductor: division by zero; "
            "check its height and the conductor sag, or type a BETA");
  EXPECT_EQ(error_in_words(9999, 61), "disk full; free some space");
}

TEST(ErrorWords, SaveReasonsAreTheScreensWords) {
  EXPECT_EQ(save_failure_reason(61), "DISK FULL");
  EXPECT_EQ(save_failure_reason(52), "BAD FILE NAME");
  EXPECT_EQ(save_failure_reason(64), "BAD FILE NAME");
  EXPECT_EQ(save_failure_reason(76), "PATH NOT FOUND");
  EXPECT_EQ(save_failure_reason(25), "DEVICE I/O ERROR");
}

}  // namespace
}  // namespace taven::study
