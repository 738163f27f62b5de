// Reading the measured footing of each tower: a CSV file with a header or a
// file of one number a line; every refused row named by its row and column.
#include "study/footing/measured_footings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "study/footing/csv_records.h"

namespace taven::study {
namespace {

// A text handed out a few bytes at a time, so that a line end or a quote
// falls across two reads.
class TextSource : public ByteSource {
 public:
  // Takes its own copy of the text, so a case may pass a temporary string.
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  size_t read(char* buffer, size_t size) override {
    // The smallest of the caller's buffer, three bytes and what is left. With room for three,
    // "tower,type,ohm\r\nT1" arrives as "tow", "er,", "typ", "e,o", "hm\r", "\nT1", so the reader
    // must carry a CR over to the next call to see that the LF belongs to it. Once the text is
    // used up this is 0, which tells the reader that it has ended.
    const size_t n = std::min({size, size_t{3}, text_.size() - pos_});
    std::memcpy(buffer, text_.data() + pos_, n);
    pos_ += n;
    return n;
  }

 private:
  std::string text_;
  // Stays at or below the text's size, since each read adds at most what is left; the unsigned
  // subtraction in read relies on that.
  size_t pos_ = 0;
};

struct Reading {
  bool ok = false;
  MeasuredFootings measured;
  std::string error;
};

// Empty column names stand for options not given: a file of one column is then read as it is,
// while one of two columns is refused. The name T.csv is what the expected messages begin with.
Reading read(const std::string& text, const std::string& column = "", const std::string& id = "",
             bool skip_bad = false) {
  TextSource source(text);
  Reading r;
  r.ok = read_measured_footings(source, "T.csv", {column, id, skip_bad}, r.measured, r.error);
  return r;
}

// "ohms@row:id" for each tower.
std::string towers(const MeasuredFootings& measured) {
  // to_string writes six decimals and the cut keeps four characters: 7 gives "7.000000" and then
  // "7.00", 12.5 gives "12.5". Values that differ only further on look the same here, so the cases
  // use short numbers.
  std::string out;
  for (const auto& t : measured.towers)
    out += (out.empty() ? "" : " ") + std::to_string(t.ohms).substr(0, 4) + "@" +
           std::to_string(t.row) + ":" + t.id;
  return out;
}

// Rows count from 1 and include the header and blank lines, so the 5 after two blank lines and a
// header is in row 4. A line end inside quotes starts no new row: the cell "a\nb" is in row 2 and
// the next tower in row 3.
TEST(MeasuredFootings, ReadsTheColumnOfEachLayout) {
  const struct {
    const char* what;
    std::string text;
    std::string column;
    std::string id;
    std::string towers;
    std::string named;  // the footing column as messages name it
  } cases[] = {
      {"header, columns by name", "tower,type,ohm\r\nT1,s,12.5\r\nT2,a,7\r\n", "ohm", "tower",
       "12.5@2:T1 7.00@3:T2", "column 3 (ohm)"},
      {"header, columns by number", "tower,ohm\nT1,12.5\nT2,7\n", "2", "1", "12.5@2:T1 7.00@3:T2",
       "column 2 (ohm)"},
      {"no header, by number", "T1,12.5\nT2,7\n", "2", "1", "12.5@1:T1 7.00@2:T2", "column 2"},
      {"one number a line, blank lines at the end", "12.5\n7\n\n  \n", "", "",
       "12.5@1: 7.00@2:", "column 1"},
      {"one column with its header", "footing\n12.5\n7", "", "",
       "12.5@2: 7.00@3:", "column 1 (footing)"},
      {"blank lines before the header", "\n\nohm\n5\n", "ohm", "", "5.00@4:", "column 1 (ohm)"},
      {"CR line ends", "ohm\r5\r6\r", "", "", "5.00@2: 6.00@3:", "column 1 (ohm)"},
      {"byte order mark and quoted cells", "\xef\xbb\xbftower,ohm\n\"T,1\", \"12.5\" \n", "ohm",
       "tower", "12.5@2:T,1", "column 2 (ohm)"},
      {"a quoted cell over two lines", "id,ohm\n\"a\nb\",5\nc,6\n", "ohm", "id",
       "5.00@2:a\nb 6.00@3:c", "column 2 (ohm)"},
      {"doubled quotes", "id,ohm\n\"say \"\"x\"\"\",5\n", "ohm", "id", "5.00@2:say \"x\"",
       "column 2 (ohm)"},
      {"a row without the id column", "ohm,id\n5\n6,B\n", "ohm", "id", "5.00@2: 6.00@3:B",
       "column 1 (ohm)"},
  };
  for (const auto& c : cases) {
    const Reading r = read(c.text, c.column, c.id);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_EQ(towers(r.measured), c.towers) << c.what;
    EXPECT_EQ(r.measured.column, c.named) << c.what;
    // Tells whether an id column was asked for, not whether each row filled it: in the last case
    // the tower of row 2 has an empty id and this is still true.
    EXPECT_EQ(r.measured.has_ids, !c.id.empty()) << c.what;
  }
}

// A blank line is an error only when a row follows it: "5\n\n6\n" fails at row 2, while a file of
// blank lines alone is reported as holding no values.
TEST(MeasuredFootings, ABadMeasurementIsRefusedNamingItsRowAndColumn) {
  const struct {
    std::string text;
    std::string column;
    std::string error;
  } cases[] = {
      {"id,ohm\nA,5\nB,\n", "ohm", "T.csv row 3, column 2 (ohm): the value is empty"},
      {"id,ohm\nA,twelve\n", "ohm", "T.csv row 2, column 2 (ohm): 'twelve' is not a number"},
      {"id,ohm\nA,12 ohm\n", "2", "T.csv row 2, column 2 (ohm): '12 ohm' is not a number"},
      {"id,ohm\nA,0\n", "ohm", "T.csv row 2, column 2 (ohm): '0' is not a positive resistance"},
      {"id,ohm\nA,-5\n", "ohm", "T.csv row 2, column 2 (ohm): '-5' is not a positive resistance"},
      {"id,ohm\nA,1e39\n", "ohm",
       "T.csv row 2, column 2 (ohm): '1e39' does not fit a line data file's number (at most "
       "3.4e38)"},
      {"id,ohm\nA,5\nB\n", "ohm", "T.csv row 3 has no column 2 (ohm)"},
      {"A,5\nB,6\n", "3", "T.csv row 1 has no column 3"},
      {"5\n\n6\n", "", "T.csv row 2, column 1: the value is empty"},
      {"id,ohm\nA,5\n", "footing",
       "T.csv row 1: the header has no column 'footing' (--column); its columns are 'id', 'ohm'"},
      {"id,ohm\nA,5\n", "",
       "T.csv row 1 has 2 columns: say with --column which one holds the "
       "footing values"},
      {"id,ohm\nA,5\n", "0", "--column counts the columns from 1"},
      {"", "", "T.csv holds no footing values"},
      {"\n\n", "", "T.csv holds no footing values"},
      {"ohm\n", "ohm", "T.csv holds no footing values"},
      // A file without line ends (a device) is refused before it fills the memory.
      {"ohm\n1\n" + std::string(LONGEST_CSV_RECORD + 1, '7'), "",
       "T.csv has a row of more than 1 MB: it is no file of measured towers"},
  };
  for (const auto& c : cases) {
    const Reading r = read(c.text, c.column);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
  // The footing column is found here, so the message must come from the id column and name that
  // option instead.
  const Reading no_id = read("id,ohm\nA,5\n", "ohm", "name");
  EXPECT_FALSE(no_id.ok);
  EXPECT_EQ(no_id.error,
            "T.csv row 1: the header has no column 'name' (--id-column); its columns are 'id', "
            "'ohm'");
}

TEST(MeasuredFootings, SkippingBadRowsKeepsTheOthersAndCountsThem) {
  // Row 1 is the header; B is empty, C no number, D negative and E has no second cell, which makes
  // rows 3 to 6 bad for four different reasons.
  const Reading r =
      read("id,ohm\nA,5\nB,\nC,x\nD,-1\nE\n\nF,7\n\n", "ohm", "id", /*skip_bad=*/true);
  ASSERT_TRUE(r.ok) << r.error;
  // Row 7 is blank between rows; the blank line at the end is none.
  EXPECT_EQ(towers(r.measured), "5.00@2:A 7.00@8:F");
  EXPECT_EQ(r.measured.skipped_rows, (std::vector<size_t>{3, 4, 5, 6, 7}));

  // Skipping does not turn a file without one good row into a success; the count in the message
  // tells it from an empty file.
  const Reading none = read("ohm\n0\n-3\n", "ohm", "", true);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, "T.csv holds no footing values (2 rows skipped)");
}

TEST(MeasuredFootings, TheWorstComeFirstAndEqualOnesInFileOrder) {
  // 12 comes first, then the two 9s as B, E and the two 5s as A, C. A sort that did not keep the
  // order of equal values could swap either pair.
  const Reading r = read("id,ohm\nA,5\nB,9\nC,5\nD,12\nE,9\n", "ohm", "id");
  ASSERT_TRUE(r.ok) << r.error;
  std::string order;
  for (const auto& t : worst_first(r.measured.towers)) order += t.id;
  EXPECT_EQ(order, "DBEAC");
  // Without an id the label falls back to the row number.
  MeasuredTower unnamed;
  unnamed.row = 17;
  EXPECT_EQ(tower_label(unnamed), "row 17");
  EXPECT_EQ(tower_label(r.measured.towers[0]), "A");
}

}  // namespace
}  // namespace taven::study
