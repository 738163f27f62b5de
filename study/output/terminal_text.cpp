/*
 * Escapes a text for the terminal in one pass: printable ASCII and whole UTF-8 characters from
 * U+00A0 up are copied, and other bytes become \xNN.
 */
#include "study/output/terminal_text.h"

#include "text/utf8.h"

namespace taven::study {

std::string terminal_safe_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // U+0080 to U+009F are the C1 controls.
    const Utf8Character character = c >= 0x80 ? read_utf8_character(text, i) : Utf8Character{};
    const size_t length = character.code >= 0xa0 ? character.length : 0;
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    static const char HEX[] = "0123456789abcdef";
    out += "\\x";
    out += HEX[c >> 4];
    out += HEX[c & 0x0f];
    // Only one byte is consumed, so reading resumes at the next one and a whole character after a
    // bad byte is kept.
    ++i;
  }
  return out;
}

}  // namespace taven::study
