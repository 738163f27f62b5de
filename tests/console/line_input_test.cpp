// The line editor after its answer scrolled the screen: Backspace erases the
// cell it leaves, a full erase shows the current value where the answer
// began, and a refused answer is blanked wherever it now stands.
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "program/screen_frame.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::ScriptedProgram;

std::string padded(std::string text) {
  text.resize(SCREEN_COLS, ' ');
  return text;
}

// An answer typed after "Name? " at row `start_row`, over the value "100"
// shown where the typing starts (column 7): 74 cells are left on that row.
struct ScrolledAnswer {
  int start_row;
  int length;   // characters typed
  int scrolls;  // rows the echo scrolled the screen
};

constexpr ScrolledAnswer SCROLLED_ANSWERS[] = {
    {22, 84, 0},  {23, 84, 0},  {24, 84, 1},   // wrapped once
    {22, 164, 0}, {23, 164, 1}, {24, 164, 2},  // wrapped twice
};

// The answer's characters: a letter each, so that a stale one shows.
std::string typed_text(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

void ask_name(ProgramState& s, int row) {
  s.console.locate(row, 7);
  s.console.write("100");
  s.console.locate(row, 1);
  read_typed_line(s.console, "Name", false, 3);
}

// Row r of the screen as the answer left it: `text` from column 7 of the
// answer's first row on, wrapped at column 80.
std::string answer_row(const std::string& text, int first_row, int r) {
  std::string row = r == first_row ? "Name? " : "";
  const size_t from = r == first_row ? 0 : 74 + 80 * static_cast<size_t>(r - first_row - 1);
  if (from < text.size()) row += text.substr(from, r == first_row ? 74 : 80);
  return padded(row);
}

TEST(ScrolledAnswer, BackspaceErasesTheCellItLeaves) {
  for (const ScrolledAnswer& a : SCROLLED_ANSWERS) {
    const std::string text = typed_text(a.length);
    for (int erased : {1, 2, 75}) {
      ScriptedProgram p(text + std::string(static_cast<size_t>(erased), '\b'));
      EXPECT_FALSE(p.run([&](ProgramState& s) { ask_name(s, a.start_row); }));
      const int first_row = a.start_row - a.scrolls;
      const std::string kept = text.substr(0, text.size() - static_cast<size_t>(erased));
      for (int r = first_row; r <= SCROLL_ROWS; ++r)
        EXPECT_EQ(p.row(r), answer_row(kept, first_row, r))
            << "start " << a.start_row << ", " << a.length << " typed, " << erased
            << " erased, row " << r;
    }
  }
}

TEST(ScrolledAnswer, AFullEraseShowsTheValueWhereTheAnswerBeganAndTypingGoesOn) {
  for (const ScrolledAnswer& a : SCROLLED_ANSWERS) {
    const std::string text = typed_text(a.length);
    const std::string erase(text.size(), '\b');
    const int first_row = a.start_row - a.scrolls;

    ScriptedProgram erased(text + erase);
    EXPECT_FALSE(erased.run([&](ProgramState& s) { ask_name(s, a.start_row); }));
    EXPECT_EQ(erased.row(first_row), padded("Name? 100")) << a.start_row << " " << a.length;
    for (int r = first_row + 1; r <= SCROLL_ROWS; ++r)
      EXPECT_EQ(erased.row(r), padded("")) << a.start_row << " " << a.length << " row " << r;
    EXPECT_EQ(erased.console.cursor_row(), first_row);
    EXPECT_EQ(erased.console.cursor_col(), 7);

    std::optional<std::string> line;
    ScriptedProgram retyped(text + erase + "BASE.DAT\r");
    ASSERT_TRUE(retyped.run([&](ProgramState& s) {
      s.console.locate(a.start_row, 1);
      line = read_typed_line(s.console, "Name");
    }));
    EXPECT_EQ(line, "BASE.DAT");
    EXPECT_EQ(retyped.row(first_row), padded("Name? BASE.DAT")) << a.start_row << " " << a.length;
  }
}

// Backspace just before Enter: the screen shows what is taken.
TEST(LineInput, BackspaceJustBeforeEnterLeavesWhatIsTaken) {
  ScriptedProgram p("12\b\r");
  Single got = 0;
  ASSERT_TRUE(p.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 7); }));
  EXPECT_EQ(got, 1);
  EXPECT_EQ(p.row(5), padded("Value? 1"));
}

// The footing field of entry screen 5 stands on row 23, after its label:
// 130 digits wrap twice and scroll the screen. Erased, the field shows its
// value where the answer began; refused (too large for a single), the
// answer is blanked and the field asked again where it now stands.
TEST(ScrolledAnswer, TheFieldShowsItsValueAloneAfterAnErasedOrRefusedAnswer) {
  const std::string digits(130, '9');
  struct Case {
    const char* name;
    std::string keys;
    int field_row;  // where the field stands at the end
  } cases[] = {
      {"erased", digits + std::string(digits.size(), '\b') + "\r", 22},
      {"refused", digits + "\r\r", 21},
  };
  for (const Case& c : cases) {
    ScriptedProgram p(c.keys);
    Single got = 0;
    ASSERT_TRUE(p.run([&](ProgramState& s) {
      s.console.locate(23, 5);
      s.console.write("10 %  >");
      got = ask_number(s, 23, 35, "", 100);
    })) << c.name;
    EXPECT_EQ(got, 100) << c.name;
    const std::string screen = p.screen();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '9'), 0) << c.name << "\n" << screen;
    EXPECT_EQ(p.row(c.field_row), padded("    10 %  >" + std::string(23, ' ') + "? 100")) << c.name;
    for (int r = c.field_row + 1; r <= SCROLL_ROWS; ++r)
      EXPECT_EQ(p.row(r), padded("")) << c.name << " row " << r;
  }
}

// Only the same question asked again blanks the previous answer: a question
// that comes after other output scrolled the screen leaves it as history.
TEST(LineInput, AnAnswerScrolledAwayByLaterOutputStays) {
  ScriptedProgram p("X.DAT\r\r");
  ASSERT_TRUE(p.run([&](ProgramState& s) {
    s.console.locate(24, 1);
    read_typed_line(s.console, "File");
    s.console.write("Listed");
    s.console.new_line();
    s.console.locate(24, 1);
    read_typed_line(s.console, "File");
  }));
  EXPECT_EQ(p.row(21), padded("File? X.DAT"));
}

TEST(ItemOfLine, QuotesCommasAndLeadingBlanks) {
  EXPECT_EQ(item_of_line("  abc,def"), "abc");
  EXPECT_EQ(item_of_line("\"a, b\" rest"), "a, b");
  EXPECT_EQ(item_of_line("\"open"), "open");
  EXPECT_EQ(item_of_line("name "), "name ");
  EXPECT_EQ(item_of_line(""), "");
}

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

}  // namespace
}  // namespace taven
