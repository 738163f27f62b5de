/*
 * Formats numbers, text and the opening of an SVG document as strings that callers join in order.
 * svg_label sends its position through svg_coordinate and its text through svg_escape, but takes
 * anchor and attributes as finished markup. svg_document_start leaves the <svg> element open, so
 * the caller must append the closing tag.
 */
#include "study/plots/svg_writer.h"

#include <cstdio>

#include "study/plots/text_width.h"

namespace taven::study {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], 0 when there is
// none there.
size_t utf8_length(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned min = 0;
  // The bytes C0 and C1 could only begin overlong forms, and F5 and above only codes past 10FFFF,
  // so no branch accepts them.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3 A9 gives
  // 3, then (3 << 6) | 0x29 = 0xE9.
  unsigned code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, such as E0 80 80 for code 0, and the surrogates, which UTF-8 may not
  // encode.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // XML 1.0 does not allow these two characters even when well encoded.
  if (code == 0xFFFE || code == 0xFFFF) return 0;
  return length;
}

}  // namespace

// A line name comes from a file as bytes: a control byte or a byte that is
// not part of well-formed UTF-8 would make the document unreadable, so it is
// shown as '?'.
std::string svg_escape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = utf8_length(text, i);
      // Only this one byte is replaced and the next is tried afresh, so a sequence cut off after
      // two bytes becomes two question marks.
      if (length == 0) {
        out += '?';
      } else {
        out += text.substr(i, length);
        // The loop's own increment steps over the last byte.
        i += length - 1;
      }
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Tabs and line breaks become '?' as well.
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
  }
  return out;
}

std::string svg_number(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string svg_coordinate(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

// The font size of 13 must match FONT in svg_plot.cpp, whose measurements assume it.
std::string svg_document_start(double width, double height) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         svg_number(width) + "\" height=\"" + svg_number(height) + "\" viewBox=\"0 0 " +
         svg_number(width) + " " + svg_number(height) + "\" font-family=\"" + PLOT_FONT_FAMILY +
         "\" font-size=\"13\">\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

std::string svg_label(double x, double y, const std::string& anchor, const std::string& text,
                      const std::string& attributes) {
  return "<text x=\"" + svg_coordinate(x) + "\" y=\"" + svg_coordinate(y) + "\" text-anchor=\"" +
         anchor + "\"" + (attributes.empty() ? "" : " " + attributes) + ">" + svg_escape(text) +
         "</text>\n";
}

}  // namespace taven::study
