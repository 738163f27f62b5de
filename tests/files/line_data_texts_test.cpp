// The texts of a line data file (the line name, the phase kinds): each comes
// back as the same text or is refused before anything is written; and a
// file that taven-study and Python take is refused when it is not a line
// data file at all.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "files/line_data_file.h"
#include "files/steps.h"
#include "files/text_item_form.h"
#include "support/file_fixtures.h"
#include "support/harness.h"
#include "support/line_bits.h"

namespace taven {
namespace {

using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::read_file;
using testing::same_file_fields;
using testing::ScratchDirectory;
using namespace std::string_literals;

// Reads without asking for the line_data_only check, unlike read_checked. The data set starts
// empty, so whatever it holds afterwards came from the text.
LineData read_back(const std::string& text) {
  LineData line;
  ItemReader reader(text);
  read_line_data_items(reader, line);
  return line;
}

// Puts the text in the name or in the kind of phase 2 and leaves the rest as in the example. The
// conditional yields the member itself, so the assignment changes `line` and not a copy.
LineData with_text(TextItem item, const std::string& text) {
  LineData line = example_line();
  (item == TextItem::line_name ? line.line_name : line.phase_kind[2]) = text;
  return line;
}

// A text is quoted if it holds a comma or a line end or begins with a blank, and an empty kind is
// quoted too; otherwise it goes in plain, inner quotes included. Quoted text ends at the next
// double quote, so a text that needs quoting and holds one has no form and is refused.
TEST(LineDataTexts, HostileTextsComeBackOrAreRefused) {
  const std::string cp437 = "Ligne \x82\x8a \xe9\xfe";
  // Must live as long as `cases`, which keeps a pointer to its characters.
  const std::string long_name(255, 'N');
  struct Case {
    TextItem item;
    std::string text;
    const char* in_file;  // the item as the file holds it; nullptr: refused
    const char* refusal = "";
  } cases[] = {
      {TextItem::line_name, "Line 4, circuit 2", "\"Line 4, circuit 2\""},
      {TextItem::line_name, "Smith, Jones, Brown", "\"Smith, Jones, Brown\""},
      {TextItem::line_name, "  North  ", "\"  North  \""},
      {TextItem::line_name, "North  ", "North  "},
      {TextItem::line_name, "12\" spacing", "12\" spacing"},
      {TextItem::line_name, "two\r\nlines", "\"two\r\nlines\""},
      {TextItem::line_name, "", ""},
      {TextItem::line_name, cp437, "Ligne \x82\x8a \xe9\xfe"},
      {TextItem::line_name, long_name, long_name.c_str()},
      {TextItem::line_name, "\"Q\" line", nullptr,
       "a name that begins with a double quote cannot be stored"},
      {TextItem::line_name, "Line 4, \"B\"", nullptr,
       "a name with both a comma and a double quote cannot be stored"},
      {TextItem::line_name, " 12\" spacing", nullptr,
       "a name with a double quote and leading blanks cannot be stored"},
      {TextItem::line_name, "a\"\nb", nullptr,
       "a name with a double quote and a line end cannot be stored"},
      {TextItem::line_name, "end\x1a", nullptr, "a name with a Ctrl-Z byte cannot be stored"},
      {TextItem::phase_kind, "A,C", "\"A,C\""},
      {TextItem::phase_kind, "", "\"\""},
      {TextItem::phase_kind, " DC", "\" DC\""},
      {TextItem::phase_kind, "ac ", "ac "},
      {TextItem::phase_kind, "A\"C", "A\"C"},
      {TextItem::phase_kind, "A,\"C", nullptr,
       "a kind with both a comma and a double quote cannot be stored"},
      {TextItem::phase_kind, "\"AC", nullptr,
       "a kind that begins with a double quote cannot be stored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDirectory dir;
    const LineData line = with_text(c.item, c.text);
    const auto file = dir.path() / "LINE.DAT";
    if (c.in_file == nullptr) {
      try {
        write_line_data_file(file, line);
        ADD_FAILURE() << "written";
      } catch (const UnstorableLineData& e) {
        EXPECT_EQ(e.words(), c.refusal);
        EXPECT_EQ(e.step(), files_step::check_line_data_texts);
      }
      EXPECT_FALSE(std::filesystem::exists(file));
      // The folder must be empty, not merely without LINE.DAT: the refusal comes before a file of
      // any name is left there.
      EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
      continue;
    }
    write_line_data_file(file, line);
    const std::string text = read_file(file);
    // The name's line, or phase 2's line with the kind in place of its AC.
    std::string line_of_item = std::string(c.in_file) + "\r\n";
    if (c.item == TextItem::phase_kind) {
      // The search begins at a line end to hit the start of phase 2's row (position 0, height 35);
      // the + 2 then skips that line end. The row up to its AC is kept and the expected form of
      // the kind put in its place.
      const size_t start = EXAMPLE_FILE.find("\r\n 0             35 ") + 2;
      const size_t kind = EXAMPLE_FILE.find("AC\r\n", start);
      line_of_item = EXAMPLE_FILE.substr(start, kind - start) + line_of_item;
    }
    EXPECT_NE(text.find(line_of_item), std::string::npos) << text;
    LineData back;
    read_line_data_file(file, back);
    EXPECT_TRUE(same_file_fields(back, line));
    // Writing what was read must give the same bytes again, so repeated loading and saving does
    // not alter the file.
    EXPECT_EQ(line_data_file_text(back), text);
  }
}

TEST(LineDataTexts, ATextIsRefusedExactlyWhenNoFormReadsItBack) {
  // Every short text of the characters that matter to the reader, as a name
  // and as a kind.
  const std::string alphabet = std::string("a ,\"\t\r\n\x1a\xe9");
  // The fixed seed repeats the same 40000 texts, each of 0 to 5 characters drawn from the 9 in the
  // alphabet.
  std::mt19937 random(27);
  for (int n = 0; n < 40000; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 6);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    for (const TextItem item : {TextItem::line_name, TextItem::phase_kind}) {
      const LineData line = with_text(item, text);
      LineData back;
      // Stays false if writing or reading throws a RunTimeError, so an error counts the same as a
      // text that comes back different.
      bool same = false;
      try {
        back = read_back(line_data_file_text(line));
        same = same_file_fields(back, line);
      } catch (const RunTimeError&) {
      }
      // Holds in both directions: a text that is refused must really fail to come back, and one
      // that is accepted must come back the same. A rule that is too strict fails here as well as
      // one that is too lax.
      EXPECT_EQ(same, !text_item_refusal(text, item).has_value())
          << (item == TextItem::line_name ? "name " : "kind ") << ::testing::PrintToString(text);
      // What a rescue writes instead always comes back.
      const LineData storable = storable_line_data(line);
      // The stored form may differ from the text asked for, so the comparison is with `storable`
      // and not with `line`.
      EXPECT_FALSE(unstorable_line_data(storable).has_value());
      EXPECT_TRUE(same_file_fields(read_back(line_data_file_text(storable)), storable));
    }
  }
}

TEST(LineDataTexts, ANegativeZeroKeepsItsSign) {
  LineData line = example_line();
  // -0.0f == 0.0f is true, so an ordinary comparison would not notice a lost sign. The written
  // text is therefore searched for "-0", where the minus takes the place of the leading blank.
  line.phase_x[2] = -0.0f;
  const std::string text = line_data_file_text(line);
  EXPECT_NE(text.find("\r\n-0             35 "), std::string::npos);
  EXPECT_TRUE(same_file_fields(read_back(text), line));
  // A positive zero is written as it always was.
  line.phase_x[2] = 0.0f;
  EXPECT_EQ(line_data_file_text(line), EXAMPLE_FILE);
}

LineData read_checked(const std::string& text) {
  LineData line;
  ItemReader reader(text);
  read_line_data_items(reader, line, LineFileCheck::line_data_only);
  return line;
}

// The check is stricter than plain reading, which takes 2.7 phases or -1 shield wires. Record 2
// means the three items after the name, wherever the lines end: in the measured footings, "tower"
// is the name, and the next items come from the first line and the second. The message quotes the
// items as found, shortens a long one and stops at a number that does not fit a Single.
TEST(LineDataTexts, AFileThatIsNotALineDataFileIsRefusedByTheCheck) {
  const std::string record_two =
      "not a line data file: record 2 should hold the unit system (1 or 2), the number of phases "
      "(0 to 12) and the number of shield wires (0 to 2), not ";
  // Starts at the first phase row, so in the cases that use it record 2 is the only thing wrong.
  const std::string example_rest = EXAMPLE_FILE.substr(EXAMPLE_FILE.find("-5"));
  struct Case {
    const char* what;
    std::string text;
    std::string words;
  } cases[] = {
      {"measured footings", "tower,structure,footing_ohm\r\nT001,angle,165.4\r\n",
       record_two + "\"structure\", \"footing_ohm\", \"T001\""},
      {"unit system 3", "N\r\n 3   3   2 \r\n" + example_rest, record_two + "\"3\", \"3\", \"2\""},
      {"13 phases", "N\r\n 2   13   2 \r\n" + example_rest, record_two + "\"2\", \"13\", \"2\""},
      {"half a phase", "N\r\n 2   2.5   2 \r\n" + example_rest,
       record_two + "\"2\", \"2.5\", \"2\""},
      {"a negative shield-wire count", "N\r\n 2   3   -1 \r\n" + example_rest,
       record_two + "\"2\", \"3\", \"-1\""},
      {"a count beyond single precision", "N\r\n 2   9E99   2 \r\n",
       record_two + "\"2\", \"9E99\""},
      {"a long item", "N\r\n" + std::string(40, 'x') + " 3 2\r\n",
       record_two + "\"xxxxxxxxxxxxxxxxxxxxxxxx...\" (40 bytes), \"3\", \"2\""},
      {"UTF-16", "\xff\xfeN\0\r\0\n\0 \0002\0 \0003\0"s,
       "not a line data file: it holds NUL bytes (a binary file, or a text in UTF-16)"},
      {"a binary file", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
       "not a line data file: a Ctrl-Z byte (26) ends its data before record 2, as in a binary "
       "file"},
  };
  for (const Case& c : cases) {
    try {
      read_checked(c.text);
      ADD_FAILURE() << c.what << ": taken";
    } catch (const NotLineDataFile& e) {
      EXPECT_EQ(e.words(), c.words) << c.what;
      EXPECT_EQ(e.step(), files_step::not_line_data_file) << c.what;
      EXPECT_EQ(e.code(), error_code::type_mismatch) << c.what;
    }
  }
  // A line data file passes, 0 phases and 0 shield wires included; a file
  // cut short keeps the error of reading it.
  EXPECT_EQ(read_checked(EXAMPLE_FILE), example_line());
  // With no phases and no shield wires, the exposed count 0 follows record 2 directly, then come
  // 14 single values and 10 footing values.
  EXPECT_EQ(read_checked("N\r\n 1  0  0 \r\n 0 \r\n1 2 3 4\r\n5 6 7 8\r\n1 2 3 4 5 6\r\n"
                         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n")
                .phase_count,
            0);
  // The data end before the name, after it, or after two of record 2's three items. Such a file
  // may be a line data file cut short, so it must give the error for running out of data.
  for (const char* cut : {"", "N\r\n", "N\r\n 2  3"}) {
    try {
      read_checked(cut);
      ADD_FAILURE() << "taken: " << cut;
    } catch (const NotLineDataFile&) {
      // This handler stands before the one for RunTimeError so that a refusal by the check is not
      // taken for an ordinary reading error.
      ADD_FAILURE() << "refused as no line data file: " << cut;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), error_code::input_past_end) << cut;
    }
  }
}

}  // namespace
}  // namespace taven
