// How a screen cell's byte is shown on the terminal. The screen holds bytes
// as the program printed them (a line name read from a file may hold any);
// the terminal gets one printable character per cell, so that no byte can
// act as a terminal command. Bytes outside printable ASCII show as the code
// page 437 glyphs that a DOS screen showed, where the terminal takes UTF-8.
#pragma once

#include <string>

#include "text/code_page_437.h"

namespace taven {

enum class TerminalCharset { utf8, ascii };

// The charset of the locale's character type (setlocale(LC_CTYPE, "") must
// have been called): UTF-8 or anything else.
TerminalCharset locale_charset();

// The character shown for a cell: printable ASCII as itself, NUL as a
// blank, bytes 1 to 31, 127 and 128 to 255 as their code page 437 glyph in
// UTF-8, or as "?" when the terminal does not take UTF-8.
char32_t shown_character(unsigned char byte, TerminalCharset charset);

}  // namespace taven
