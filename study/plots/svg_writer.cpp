/*
 * Builds the pieces of an SVG document as strings, which the caller joins in drawing order after
 * svg_document_start and ends with the closing svg tag. The shapes all go through svg_element, and
 * numbers are formatted by svg_number or svg_coordinate. Only label text is escaped here;
 * attributes, anchors and outlines are inserted as given, so a caller must pass them ready for
 * XML.
 */
#include "study/plots/svg_writer.h"

#include <cstdio>

#include "study/plots/text_width.h"
#include "text/utf8.h"

namespace taven::study {

// A line name comes from a file as bytes: a control byte or a byte that is
// not part of well-formed UTF-8 would make the document unreadable, so it is
// shown as '?'.
std::string svg_escape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // XML has no U+FFFE and U+FFFF.
      const Utf8Character character = read_utf8_character(text, i);
      const size_t length =
          character.code == 0xfffe || character.code == 0xffff ? 0 : character.length;
      if (length == 0) {
        out += '?';
      } else {
        out += text.substr(i, length);
        i += length - 1;
      }
      continue;
    }
    // The double quote is escaped so that the result also fits a double-quoted attribute; an
    // apostrophe is left as it is.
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
        // Tabs and line breaks are below 0x20 and become '?' too.
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
  }
  return out;
}

std::string svg_number(double value) {
  char buf[32];
  // %.6g drops trailing zeros and hides rounding noise: 0.30000000000000004 prints as 0.3. From a
  // million up it changes to an exponent, as in 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string svg_coordinate(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

std::string svg_document_start(double width, double height) {
  // The size appears again as the viewBox, so one unit is one pixel at the document's own size.
  // The white rectangle comes first because later elements are painted over earlier ones. Labels
  // without a font size of their own inherit the 13, which must agree with the size used to
  // measure their widths.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         svg_number(width) + "\" height=\"" + svg_number(height) + "\" viewBox=\"0 0 " +
         svg_number(width) + " " + svg_number(height) + "\" font-family=\"" + PLOT_FONT_FAMILY +
         "\" font-size=\"13\">\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

std::string svg_label(double x, double y, const std::string& anchor, const std::string& text,
                      const std::string& attributes) {
  // The text is escaped here, so callers pass it raw; text escaped beforehand would show "&amp;"
  // in place of "&".
  return "<text x=\"" + svg_coordinate(x) + "\" y=\"" + svg_coordinate(y) + "\" text-anchor=\"" +
         anchor + "\"" + (attributes.empty() ? "" : " " + attributes) + ">" + svg_escape(text) +
         "</text>\n";
}

std::string svg_turned_label(double x, double y, int degrees, const std::string& anchor,
                             const std::string& text, const std::string& attributes) {
  // The rightmost transform applies first: the text turns about its own origin and is then moved
  // to (x, y). In the other order the rotation would swing the position around the document's
  // corner.
  return "<text transform=\"translate(" + svg_coordinate(x) + "," + svg_coordinate(y) +
         ") rotate(" + std::to_string(degrees) + ")\" text-anchor=\"" + anchor + "\"" +
         (attributes.empty() ? "" : " " + attributes) + ">" + svg_escape(text) + "</text>\n";
}

std::string svg_element(const std::string& name, const std::string& attributes) {
  return "<" + name + " " + attributes + "/>\n";
}

std::string svg_line(double x1, double y1, double x2, double y2, const std::string& attributes) {
  return svg_element("line", "x1=\"" + svg_coordinate(x1) + "\" y1=\"" + svg_coordinate(y1) +
                                 "\" x2=\"" + svg_coordinate(x2) + "\" y2=\"" + svg_coordinate(y2) +
                                 "\" " + attributes);
}

std::string svg_rect(double x, double y, double width, double height,
                     const std::string& attributes) {
  return svg_element("rect", "x=\"" + svg_coordinate(x) + "\" y=\"" + svg_coordinate(y) +
                                 "\" width=\"" + svg_coordinate(width) + "\" height=\"" +
                                 svg_coordinate(height) + "\" " + attributes);
}

// The radius goes through svg_number, so 6.5 stays "6.5" and 3 stays "3".
std::string svg_circle(double x, double y, double radius, const std::string& attributes) {
  return svg_element("circle", "cx=\"" + svg_coordinate(x) + "\" cy=\"" + svg_coordinate(y) +
                                   "\" r=\"" + svg_number(radius) + "\" " + attributes);
}

std::string svg_path(const std::string& outline, const std::string& attributes) {
  return svg_element("path", "d=\"" + outline + "\" " + attributes);
}

}  // namespace taven::study
