// Code page 437: the characters a DOS screen showed for each byte. The
// screen shows a name's bytes with them, and taven-study's JSON maps a name
// that is not UTF-8 with them, so that it comes out readable and each
// character gives back its byte.
#pragma once

#include <string>

namespace taven {

// The glyph of a byte: printable ASCII as itself, bytes 1 to 31, 127 and 128
// to 255 as their code page 437 glyph; NUL, which the screen shows blank,
// as U+0000.
char32_t code_page_437_character(unsigned char byte);

}  // namespace taven
