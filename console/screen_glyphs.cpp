/*
 * Turns a cell's byte into the one character to display, for the charset found in the locale.
 */
#include "console/screen_glyphs.h"

#include <langinfo.h>

#include <cstring>

#include "text/code_page_437.h"

namespace taven {

TerminalCharset locale_charset() {
  // The match is exact: a codeset spelled "utf8" would count as ASCII.
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0 ? TerminalCharset::utf8
                                                                  : TerminalCharset::ascii;
}

char32_t shown_character(unsigned char byte, TerminalCharset charset) {
  // Comes first so that NUL is blank in ASCII too, not "?".
  if (byte == 0) return U' ';
  if (byte >= 32 && byte < 127) return byte;
  if (charset != TerminalCharset::utf8) return U'?';
  return code_page_437_character(byte);
}

}  // namespace taven
