// Whole-line input, the item of a typed line, field input and the item
// reader of text files.
#include <gtest/gtest.h>

#include "console/line_input.h"
#include "core/run_time_error.h"
#include "files/item_reader.h"
#include "program/screen_frame.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

// Plays typed keys through line and field input, and text through the item reader, then checks the
// values returned and the screen left behind. The run() of a ScriptedProgram gives false when the
// keys run out while the call still waits, which lets a test look at an open question. Field input
// adds a current value to the typed line: it is shown where the typing starts, and Enter alone
// keeps it.
TEST(ItemOfLine, QuotesCommasAndLeadingBlanks) {
  EXPECT_EQ(item_of_line("  abc,def"), "abc");
  EXPECT_EQ(item_of_line("\"a, b\" rest"), "a, b");
  EXPECT_EQ(item_of_line("\"open"), "open");
  EXPECT_EQ(item_of_line("name "), "name ");
  EXPECT_EQ(item_of_line(""), "");
}

// Backspace takes back the 2, so 13x remains. Enter moves to column 1 of the next row, although
// the prompt began in column 10.
TEST(LineInput, EchoesBackspaceAndEnter) {
  ScriptedProgram p("12\b3x\r");
  p.console.locate(5, 10);
  std::optional<std::string> line;
  ASSERT_TRUE(p.run([&](ProgramState& s) { line = read_typed_line(s.console, "Name"); }));
  EXPECT_EQ(*line, "13x");
  EXPECT_EQ(p.at(5, 10, 10), "Name? 13x ");
  EXPECT_EQ(p.console.cursor_row(), 6);
  EXPECT_EQ(p.console.cursor_col(), 1);
}

TEST(LineInput, EscapeOnlyWhenAllowed) {
  // The literal is split because b is a hex digit: joined, \x1bb would be read as a single escape.
  // The first Esc is ignored within the line; the second ends a line that allows it and gives no
  // value.
  ScriptedProgram p(
      "a\x1b"
      "b\r\x1b");
  std::optional<std::string> first;
  std::optional<std::string> second;
  p.run([&](ProgramState& s) {
    first = read_typed_line(s.console, "");
    second = read_typed_line(s.console, "", true);
  });
  EXPECT_EQ(first, "ab");
  EXPECT_FALSE(second.has_value());
}

struct FieldCase {
  const char* name;
  int row, col;
  const char* prompt;
  bool text;
  Single value;
  const char* default_text;
  // Two columns after the prompt's end, past the "? ": for "How Many" at column 6 that is 6 + 8 +
  // 2 = 16.
  int first_visible_col;  // where the current value's first character stands
  std::string shown;
};

TEST(InputField, ShowsTheCurrentValueWhereTheTypingStarts) {
  const FieldCase cases[] = {
      {"unit system", 3, 1, "Do You Wish To Use (1) English or (2) Metric Units", false, 2, "", 53,
       "2"},
      {"negative", 7, 6, "How Many", false, -5, "", 6 + 8 + 2, "-5"},
      {"drive", 20, 5, "Enter A, B, C, or D", true, 0, "A", 26, "A"},
      {"table cell", 9, 3, "", false, -5, "", 5, "-5"},
      {"table cell positive", 9, 17, "", false, 35, "", 19, "35"},
  };
  for (const auto& c : cases) {
    ScriptedProgram p;
    const FieldRequest field =
        c.text ? FieldRequest::text_field(c.row, c.col, c.prompt, c.default_text)
               : FieldRequest::number_field(c.row, c.col, c.prompt, c.value);
    // No keys are scripted, so the field is still waiting and the screen shows it untouched.
    EXPECT_FALSE(p.run([&](ProgramState& s) { input_field(s, field); }));
    EXPECT_EQ(p.at(c.row, c.first_visible_col, static_cast<int>(c.shown.size())), c.shown)
        << c.name;
    // The "? " of the line input stands right after the prompt.
    const int prompt_end = c.col + static_cast<int>(std::string(c.prompt).size());
    EXPECT_EQ(p.at(c.row, prompt_end, 2), "? ") << c.name;
    EXPECT_EQ(p.console.cursor_col(), prompt_end + 2) << c.name;
  }
}

// Enter alone returns the current number with an empty text. Otherwise the text comes back as
// typed and the number is read from its start: 12abc gives 12, and abc gives 0 rather than the
// current 7.
TEST(InputField, EnterKeepsTypingReplaces) {
  struct Case {
    const char* keys;
    Single value;
    const char* text;
  } cases[] = {{"\r", 7, ""}, {"12abc\r", 12, "12abc"}, {"abc\r", 0, "abc"}, {"2.0\r", 2, "2.0"}};
  for (const auto& c : cases) {
    ScriptedProgram p(c.keys);
    FieldAnswer got;
    ASSERT_TRUE(p.run([&](ProgramState& s) {
      got = input_field(s, FieldRequest::number_field(20, 8, "Enter", 7));
    }));
    EXPECT_EQ(got.number, c.value) << c.keys;
    EXPECT_EQ(got.text, c.text) << c.keys;
  }
  ScriptedProgram text_field("\r");
  std::string got;
  text_field.run([&](ProgramState& s) { got = ask_text(s, 3, 1, "Accept (Y/N)", "Y"); });
  EXPECT_EQ(got, "Y");
}

// 1e99 is beyond the single range, about 3.4e38; the refusal costs one beep and the next answer
// counts.
TEST(InputField, ANumberTooLargeForSinglePrecisionIsAskedAgain) {
  ScriptedProgram p("1e99\r5\r");
  Single got = -1;
  ASSERT_TRUE(p.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 1); }));
  EXPECT_EQ(got, 5);
  EXPECT_EQ(p.device.beeps(), 1);
}

// Blanks, a comma, CR LF and a lone LF each end an item here. The blank and comma after the quoted
// text count as one separator, or an empty item would come before "next". Ctrl-Z also ends the 7,
// and the 9 behind it is not reached; the error carries the step given to that read.
TEST(ItemReader, NumbersTextsQuotesAndLineEnds) {
  ItemReader r(" 2             3 \r\n-5  AC\r\n\"a, b\" ,next\nlast,  7\x1a 9\r\n");
  EXPECT_EQ(r.read_number(1), 2);
  EXPECT_EQ(r.read_number(1), 3);
  EXPECT_EQ(r.read_number(1), -5);
  EXPECT_EQ(r.read_text(1), "AC");
  EXPECT_EQ(r.read_text(1), "a, b");
  EXPECT_EQ(r.read_text(1), "next");
  EXPECT_EQ(r.read_text(1), "last");
  EXPECT_EQ(r.read_number(1), 7);
  // Ctrl-Z ends the data.
  testing::expect_run_time_error(3105, 62, [&] { r.read_number(3105); });
}

// A comma in unquoted text splits it, so such a line takes two reads and would shift the items
// after it. The last line end belongs to the empty item, which leaves the reader at its end.
TEST(ItemReader, TextWithCommaReadsAsTwoItemsAndNonNumbersAsZero) {
  ItemReader r("My line, east\r\nabc\r\n\r\n");
  EXPECT_EQ(r.read_text(1), "My line");
  EXPECT_EQ(r.read_text(1), "east");  // leading blanks of an item are skipped
  EXPECT_EQ(r.read_number(1), 0);
  EXPECT_EQ(r.read_text(1), "");  // an empty line is an empty text
  EXPECT_TRUE(r.at_end());
}

}  // namespace
}  // namespace taven
