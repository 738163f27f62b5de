// The data review on the screen and the summary on the printer: the report
// of the example data set, the destination question, the paging of the
// footing table and the printer branch of the error trap.
#include "program/file_dialogs/data_summary.h"

#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::example_line;
using testing::expect_golden;
using testing::read_file;
using testing::ScriptedProgram;

const std::string REVIEW_TITLE = " D A T A   R E V I E W ";
const std::string SUMMARY_TITLE = " S U M M A R Y   O F   D A T A ";
const std::string QUESTION = "Do You Wish The Summary Displays on (1) Screen or on (2) Printer";

// Owns one scripted run: the keys are fixed at construction, and the members show what the program
// left on the screen, in its state and in the printer file. Both run methods return true when the
// function under test finishes, and false when the script runs out while it still waits for a key.
// A false result is therefore how a test freezes the screen at a chosen wait.
struct Summary {
  explicit Summary(std::string keys, LineData line = example_line()) : p(std::move(keys)) {
    p.state.line = std::move(line);
  }
  bool review() { return p.run(show_data_review); }
  bool summary() { return p.run(show_data_summary); }
  std::string printer() const { return read_file(p.scratch.path() / "LPT1.PRN"); }
  ScriptedProgram p;
};

TEST(DataReview, TheExampleDataSetOnTheScreen) {
  Summary s("");
  EXPECT_FALSE(s.review());  // ends at the closing key wait
  expect_golden("program/file_dialogs/data_review.txt", s.p.screen());
  // Rows and columns count from 1. Numbers are right-aligned, so the start column moves with the
  // width: -5.00 from column 11 and 0.00 from column 12 both end in column 15.
  struct Where {
    int row;
    int col;
    const char* text;
  } cells[] = {
      {2, 1, "LINE NAME IS TAVEN 1.7 Base Case"},
      {3, 1, "#CONDS= 3"},
      {3, 40, "#SW= 2"},
      {5, 4, "1"},
      {5, 11, "-5.00"},
      {5, 20, "35.00"},
      {5, 30, "3.00"},
      {5, 38, "500"},
      {5, 49, "0"},
      {5, 54, "AC"},
      {6, 12, "0.00"},
      {7, 12, "5.00"},
      {6, 47, "120"},
      {7, 47, "240"},
      {9, 6, "1"},
      {9, 17, "-3.00"},
      {10, 18, "3.00"},
      {9, 26, "40.00"},
      {11, 1, "OHGW DIA 14"},
      {11, 20, "OHGW SAG 5"},
      {11, 47, "SPAN 300"},
      {12, 47, "# SUBCOND 4"},
      {12, 62, "BUND SP 457"},
      {13, 1, "TWR-TOP DIA 2"},
      {13, 20, "MID-TOP HT 20"},
      {15, 1, "CONDUCTORS ARE:"},
      {15, 26, "1"},
      {15, 31, "3"},
      {16, 1, "CRSPD OHGW ARE :"},
      {16, 26, "1"},
      {16, 31, "2"},
      {17, 19, "40"},
      {17, 40, "ENGLISH(1) OR METRIC(2) 2"},
      {19, 1, " 100 % > 90 % >  80 % >"},
      {20, 2, "10.00"},
      {20, 73, "100.00"},
      {24, 1, "Press any key to continue"},
  };
  for (const Where& w : cells) {
    const std::string text = w.text;
    EXPECT_EQ(s.p.at(w.row, w.col, static_cast<int>(text.size())), text)
        << "row " << w.row << " column " << w.col;
  }
  EXPECT_EQ(s.p.state.lines_on_screen, 13);  // eleven report lines and two for the table
  EXPECT_EQ(s.p.state.report_channel, nullptr);
}

TEST(DataReview, EmptyTablesPrintTheirHeadingsAlone) {
  // Each empty table gives up its rows, so what follows moves up. Two shield wire rows and the
  // tower-top line are gone here, which brings CONDUCTORS ARE: from row 15 to row 12.
  LineData line = example_line();
  line.shield_wire_count = 0;
  line.exposed_count = 0;
  line.tower_type = 1;
  Summary s("", line);
  EXPECT_FALSE(s.review());
  EXPECT_EQ(s.p.at(8, 1, 30), "SHIELDWIRE #   X DIST   HEIGHT");
  EXPECT_EQ(s.p.at(9, 1, 8), "OHGW DIA");
  EXPECT_EQ(s.p.at(11, 1, 10), "# OF EXPOS");  // no tower-top line for a conical tower
  // The padding fills the row to 80 columns, so a stray index after the heading would fail the
  // comparison.
  EXPECT_EQ(s.p.row(12), "CONDUCTORS ARE:" + std::string(65, ' '));
  EXPECT_EQ(s.p.row(13), "CRSPD OHGW ARE :" + std::string(64, ' '));
}

TEST(DataReview, TheFootingTableNeverStartsOnTheLastTwoRows) {
  // Row after the report lines: 15 + phases (+ 1 for the waist tower's line).
  struct Case {
    int phases;
    int tower_type;
    bool paged;
    // With 7 phases the table starts on row 15 + 7 = 22 and still fits. With 8 it would start on
    // row 23, so the page turns and the labels land on row 2, under the repeated title.
    int label_row;
  } cases[] = {{7, 1, false, 22}, {8, 1, true, 2}, {12, 4, true, 2}};
  for (const Case& c : cases) {
    LineData line = example_line();
    line.phase_count = static_cast<Single>(c.phases);
    line.tower_type = static_cast<Single>(c.tower_type);
    Summary before_key("", line);
    EXPECT_FALSE(before_key.review());
    // Both outcomes end in a key wait, so the return value cannot tell them apart. The prompt on
    // row 23 with the cursor on row 24 marks the page break, and its absence is checked for the
    // unpaged case too.
    EXPECT_EQ(before_key.p.console.cursor_row() == 24 &&
                  before_key.p.at(23, 1, 24) == "HIT ANY KEY TO CONTINUE.",
              c.paged)
        << c.phases;
    if (!c.paged) continue;
    Summary after_key("x", line);
    EXPECT_FALSE(after_key.review());
    EXPECT_EQ(after_key.p.row(1).substr(29, 23), REVIEW_TITLE);
    EXPECT_EQ(after_key.p.at(c.label_row, 1, 15), " 100 % > 90 % >") << c.phases;
    EXPECT_EQ(after_key.p.at(c.label_row + 1, 1, 14), " 10.00   20.00") << c.phases;
    // The count restarts with the new page: just the two table lines remain, not the report lines
    // before them.
    EXPECT_EQ(after_key.p.state.lines_on_screen, 2);
  }
}

TEST(DataSummary, OnThePrinterWithItsTitleLineAndFiveTableLines) {
  // The 2 and Enter pick the printer, and x answers the ready prompt. Printing ends without a
  // closing key wait, so the run finishes.
  Summary s("2\rx");
  ASSERT_TRUE(s.summary());
  EXPECT_EQ(s.p.at(10, 1, 60), "Make sure the printer is ready and press any key to continue");
  const std::string printed = s.printer();
  expect_golden("program/file_dialogs/summary_printer.prn", printed);
  // The title line is 25 + 31 + 24 = 80 characters, and CR LF makes 82.
  EXPECT_EQ(printed.substr(0, 82),
            std::string(25, '-') + SUMMARY_TITLE + std::string(24, '-') + "\r\n");
  EXPECT_NE(printed.find("FOOTING RESISTANCE DIST'N\r\n"
                         "100 % >  10.00                     50 % >  60.00\r\n"
                         " 90 % >  20.00                     40 % >  70.00\r\n"),
            std::string::npos);
  size_t table_lines = 0;  // no label row on paper: five lines of two columns
  for (size_t at = printed.find("% >"); at != std::string::npos; at = printed.find("% >", at + 1))
    ++table_lines;
  EXPECT_EQ(table_lines, 10u);
  EXPECT_EQ(s.p.state.report_channel, nullptr);

  // The printer file is appended to.
  Summary twice("2\rx2\rx");
  // Both calls draw on the same key script, each using up one "2, Enter, x".
  ASSERT_TRUE(twice.summary());
  ASSERT_TRUE(twice.summary());
  EXPECT_EQ(twice.printer(), printed + printed);
}

TEST(DataSummary, OnlyOneOrTwoIsADestination) {
  // Five answers are refused with one beep each: 0, 3, 1.5, -1 and x. The last Enter is the empty
  // answer.
  Summary s("0\r3\r1.5\r-1\rx\r\r");
  EXPECT_FALSE(s.summary());
  EXPECT_EQ(s.p.device.beeps(), 5);
  // Enter alone chooses 1: the data review, under its own title.
  EXPECT_EQ(s.p.row(1).substr(29, 23), REVIEW_TITLE);
  EXPECT_EQ(s.p.at(2, 1, 13), "LINE NAME IS ");
  // Choosing the screen must not even create the printer file.
  EXPECT_FALSE(fs::exists(s.p.scratch.path() / "LPT1.PRN"));
}

TEST(DataSummary, APrinterFailureBringsTheQuestionBack) {
  struct Case {
    const char* what;
    // Called after the Summary exists, because the scratch folder comes with it, and before the
    // run that prints.
    void (*break_printer)(const fs::path& printer);
  } cases[] = {
      {"printer file is a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"printer file on a full disk",
       [](const fs::path& f) { fs::create_symlink("/dev/full", f); }},
  };
  for (const Case& c : cases) {
    // The device is missing on some systems, so that case is skipped there. The test looks for
    // "full" in the case's label, so rewording the label changes what is skipped.
    if (std::string(c.what).find("full") != std::string::npos && !fs::exists("/dev/full")) continue;
    // The three scripts share a beginning and stop one step further each time: at the error
    // message, at the question that returns after a key, and at the review once 1 is chosen.
    Summary message("2\rx");
    c.break_printer(message.p.scratch.path() / "LPT1.PRN");
    EXPECT_FALSE(message.summary());
    EXPECT_EQ(message.p.device.beeps(), 1) << c.what;
    EXPECT_EQ(message.p.at(15, 1, 17), "PRINTER ERROR !!!") << c.what;
    EXPECT_EQ(message.p.at(17, 1, 25), "Press any key to continue") << c.what;

    Summary question("2\rxx");
    c.break_printer(question.p.scratch.path() / "LPT1.PRN");
    EXPECT_FALSE(question.summary());
    EXPECT_EQ(question.p.row(1).substr(25, 31), SUMMARY_TITLE) << c.what;
    EXPECT_EQ(question.p.at(3, 1, static_cast<int>(QUESTION.size())), QUESTION) << c.what;
    // The failure path has to clear the channel as well, just as a completed printout does.
    EXPECT_EQ(question.p.state.report_channel, nullptr) << c.what;

    // Choosing the screen then shows the review.
    Summary screen("2\rxx1\r");
    c.break_printer(screen.p.scratch.path() / "LPT1.PRN");
    EXPECT_FALSE(screen.summary());
    EXPECT_EQ(screen.p.row(1).substr(29, 23), REVIEW_TITLE) << c.what;
    // The last footing value stands in the same cell as in a review without a printer failure, so
    // the report was drawn to its end.
    EXPECT_EQ(screen.p.at(20, 73, 6), "100.00") << c.what;
  }
}

}  // namespace
}  // namespace taven
