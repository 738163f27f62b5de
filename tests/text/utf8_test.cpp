// One reading of UTF-8 serves the terminal, JSON and SVG texts: every
// well-formed sequence is read with its length, every ill-formed one gives
// length 0 at its first byte.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace taven {
namespace {

TEST(Utf8, ReadsWellFormedSequencesAndRefusesIllFormedOnes) {
  struct Case {
    std::string bytes;
    char32_t code;
    size_t length;  // 0: refused
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {std::string(1, '\0'), 0, 1},
      {"\xc2\x80", 0x80, 2},              // the first C1 control, read as such
      {"\xc3\xa9", 0xe9, 2},              // é
      {"\xe2\x82\xac", 0x20ac, 3},        // €
      {"\xef\xbf\xbf", 0xffff, 3},        // a noncharacter is still UTF-8
      {"\xf0\x9f\x98\x80", 0x1f600, 4},   // beyond the Basic Multilingual Plane
      {"\xf4\x8f\xbf\xbf", 0x10ffff, 4},  // the last code
      {"\x80", 0, 0},                     // a continuation byte alone
      {"\xc0\xaf", 0, 0},                 // overlong "/"
      {"\xc1\xbf", 0, 0},                 // overlong
      {"\xe0\x80\xaf", 0, 0},             // overlong
      {"\xf0\x80\x80\xaf", 0, 0},         // overlong
      {"\xed\xa0\x80", 0, 0},             // a surrogate
      {"\xf4\x90\x80\x80", 0, 0},         // beyond U+10FFFF
      {"\xf5\x80\x80\x80", 0, 0},         // no such lead byte
      {"\xe2\x82", 0, 0},                 // cut short
      {"\xe2\x28\xac", 0, 0},             // a continuation that is none
  };
  for (const Case& c : cases) {
    const Utf8Character read = read_utf8_character(c.bytes, 0);
    EXPECT_EQ(read.length, c.length) << testing::PrintToString(c.bytes);
    if (c.length != 0) {
      EXPECT_EQ(read.code, c.code) << testing::PrintToString(c.bytes);
    }
  }
}

TEST(Utf8, ReadsAtAnyPositionAndCountsShownColumns) {
  const std::string text = "ab\xc3\xa9\xe2\x82\xac";
  EXPECT_EQ(read_utf8_character(text, 2).length, 2u);
  EXPECT_EQ(read_utf8_character(text, 3).length, 0u);  // inside a sequence
  EXPECT_EQ(read_utf8_character(text, 4).code, 0x20acu);
  EXPECT_EQ(shown_width(text), 4u);
  EXPECT_EQ(shown_width(""), 0u);
  EXPECT_EQ(shown_width("\xff\xfe"), 2u);  // bytes that are no UTF-8 take a column each
}

}  // namespace
}  // namespace taven
