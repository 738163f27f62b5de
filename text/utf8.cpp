/*
 * The lead byte fixes the length and the smallest code allowed, and the finished code is checked
 * against it; measuring and writing do not use the reader.
 */
#include "text/utf8.h"

namespace taven {

Utf8Character read_utf8_character(std::string_view text, size_t at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    least = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  // For length 3 the mask is 0x0f: lead 0xe2 gives 2, and bytes 0x82 and 0xac extend it to 0x20ac.
  char32_t code = lead & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xc0) != 0x80) return {};
    code = (code << 6) | (byte(at + k) & 0x3f);
  }
  // Leads 0xe0 and 0xf0 can still start overlong forms, and 0xf4 codes beyond the last.
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {};
  return {code, length};
}

size_t shown_width(std::string_view text) {
  size_t width = 0;
  // A stray continuation byte adds no column.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++width;
  return width;
}

std::string utf8_text(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  return out;
}

}  // namespace taven
