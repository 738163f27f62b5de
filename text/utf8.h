// UTF-8, as names of lines and paths may hold it: reading a character, the
// columns a text takes on a terminal, and writing a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace taven {

// A character read from UTF-8 and the bytes it took; length 0 where no
// well-formed sequence starts (a continuation byte, an overlong form, a
// surrogate, a code beyond U+10FFFF, a sequence cut short).
struct Utf8Character {
  char32_t code = 0;
  size_t length = 0;
};

// The character whose sequence starts at text[at] (at < text.size()).
Utf8Character read_utf8_character(std::string_view text, size_t at);

// The columns a terminal shows a text in, one a character: each byte but a
// UTF-8 continuation byte counts.
size_t shown_width(std::string_view text);

// A character of the Basic Multilingual Plane in UTF-8.
std::string utf8_text(char32_t c);

}  // namespace taven
