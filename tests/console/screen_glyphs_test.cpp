// Every byte of a screen cell reaches a UTF-8 terminal as its code page 437
// glyph, checked against the code page's chart typed here glyph by glyph,
// sixteen bytes a row (NUL shows as a blank); without UTF-8 every byte that
// is not printable ASCII shows as "?".
#include "console/screen_glyphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"

namespace taven {
namespace {

// The chart, rows 0x00 to 0xF0; the last glyph of 0xF0 is the no-break
// space U+00A0.
// clang-format off
const char* const CODE_PAGE_437[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",  // 0x00
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  // 0x10
    " !\"#$%&'()*+,-./",  // 0x20
    "0123456789:;<=>?",  // 0x30
    "@ABCDEFGHIJKLMNO",  // 0x40
    "PQRSTUVWXYZ[\\]^_",  // 0x50
    "`abcdefghijklmno",  // 0x60
    "pqrstuvwxyz{|}~⌂",  // 0x70
    "ÇüéâäàåçêëèïîìÄÅ",  // 0x80
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  // 0x90
    "áíóúñÑªº¿⌐¬½¼¡«»",  // 0xA0
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",  // 0xB0
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",  // 0xC0
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  // 0xD0
    "αßΓπΣσµτΦΘΩδ∞φε∩",  // 0xE0
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",  // 0xF0
};
// clang-format on

// A row of the chart as its characters, each in UTF-8.
std::vector<std::string> characters_of(const std::string& row) {
  std::vector<std::string> characters;
  for (unsigned char byte : row) {
    if ((byte & 0xc0) == 0x80) {
      characters.back() += static_cast<char>(byte);
    } else {
      characters.emplace_back(1, static_cast<char>(byte));
    }
  }
  return characters;
}

TEST(ScreenGlyphs, EveryByteShowsAsItsCodePage437Glyph) {
  for (int high = 0; high < 16; ++high) {
    const std::vector<std::string> glyphs = characters_of(CODE_PAGE_437[high]);
    ASSERT_EQ(glyphs.size(), 16u) << "chart row " << high;
    for (int low = 0; low < 16; ++low) {
      const auto byte = static_cast<unsigned char>(high * 16 + low);
      EXPECT_EQ(utf8_text(shown_character(byte, TerminalCharset::utf8)), glyphs[low])
          << "byte 0x" << std::hex << int(byte);
    }
  }
}

TEST(ScreenGlyphs, WithoutUtf8OnlyPrintableAsciiShowsAsItself) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const char32_t expected = b == 0 ? U' ' : (b >= 32 && b < 127) ? char32_t(b) : U'?';
    EXPECT_EQ(shown_character(byte, TerminalCharset::ascii), expected) << "byte " << b;
  }
}

TEST(ScreenGlyphs, EveryCellReachesTheTerminalAsOnePrintableCharacter) {
  struct Case {
    unsigned char byte;
    char32_t utf8;
    char32_t ascii;
  } cases[] = {
      {'A', U'A', U'A'},       {' ', U' ', U' '},       {'~', U'~', U'~'},
      {0, U' ', U' '},         {0x01, U'\u263A', U'?'}, {0x07, U'\u2022', U'?'},
      {0x1b, U'\u2190', U'?'}, {0x1f, U'\u25BC', U'?'}, {0x7f, U'\u2302', U'?'},
      {0x80, U'\u00C7', U'?'}, {0x9b, U'\u00A2', U'?'}, {0xb3, U'\u2502', U'?'},
      {0xdb, U'\u2588', U'?'}, {0xe1, U'\u00DF', U'?'}, {0xff, U'\u00A0', U'?'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown_character(c.byte, TerminalCharset::utf8), c.utf8) << int(c.byte);
    EXPECT_EQ(shown_character(c.byte, TerminalCharset::ascii), c.ascii) << int(c.byte);
  }
  EXPECT_EQ(utf8_text(U'A'), "A");
  EXPECT_EQ(utf8_text(U'\u00C7'), "\xc3\x87");
  EXPECT_EQ(utf8_text(U'\u2190'), "\xe2\x86\x90");
}

}  // namespace
}  // namespace taven
