/*
 * Turns names held as raw bytes into quoted JSON strings. A first pass over a name settles its
 * encoding, and a second writes each character through one shared escaping step. The two names of
 * a row are converted independently, each with its own code page flag.
 */
#include "study/output/json_text.h"

#include <cstdio>
#include <string_view>

#include "text/code_page_437.h"
#include "text/utf8.h"

namespace taven::study {

namespace {

// A character as JSON writes it inside a string; `utf8` its bytes when the
// name holds it as UTF-8 already.
void append_json_character(std::string& out, char32_t c, std::string_view utf8 = {}) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0)) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
    out += buf;
  } else if (!utf8.empty()) {
    out += utf8;
  } else {
    out += utf8_text(c);
  }
}

}  // namespace

std::string json_name(const std::string& text, bool& as_code_page_437) {
  size_t length = 0;
  as_code_page_437 = false;
  // A length of 0 means the bytes are not UTF-8, and the loop must stop there because i would no
  // longer move. One such byte puts the whole name in code page 437, even what read as UTF-8
  // before it: the bytes C3 A9 FF become three characters.
  for (size_t i = 0; i < text.size(); i += length) {
    length = read_utf8_character(text, i).length;
    if (length == 0) {
      as_code_page_437 = true;
      break;
    }
  }
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); i += length) {
    if (as_code_page_437) {
      length = 1;
      append_json_character(out, code_page_437_character(static_cast<unsigned char>(text[i])));
    } else {
      const Utf8Character c = read_utf8_character(text, i);
      length = c.length;
      append_json_character(out, c.code, std::string_view(text).substr(i, length));
    }
  }
  return out + "\"";
}

std::string json_file_and_line_name(const std::string& file, const std::string& line_name) {
  bool file_cp437 = false;
  bool name_cp437 = false;
  std::string out = "\"file\": " + json_name(file, file_cp437) +
                    ", \"line_name\": " + json_name(line_name, name_cp437);
  if (file_cp437) out += ", \"file_code_page\": 437";
  if (name_cp437) out += ", \"line_name_code_page\": 437";
  return out;
}

}  // namespace taven::study
