// The SVG writer: text from a line data file cannot break the document, and
// every plot's elements are written in one form.
#include "study/plots/svg_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace taven::study {
namespace {

TEST(Svg, TextFromAFileCannotBreakTheDocument) {
  EXPECT_EQ(svg_escape("A<B & \"C\""), "A&lt;B &amp; &quot;C&quot;");
  EXPECT_EQ(svg_escape("bell\x07 tab\t"), "bell? tab?");
  EXPECT_EQ(svg_escape("caf\xc3\xa9"), "caf\xc3\xa9");            // well-formed UTF-8 kept
  EXPECT_EQ(svg_escape("\xff\xc3 x\xe2\x82"), "?? x??");          // stray bytes
  EXPECT_EQ(svg_escape("\xed\xa0\x80"), "???");                   // a surrogate
  EXPECT_EQ(svg_escape("\xef\xbf\xbe|\xef\xbf\xbf"), "???|???");  // no XML character
  EXPECT_EQ(svg_turned_label(1, 2, -90, "middle", "a<b"),
            "<text transform=\"translate(1.00,2.00) rotate(-90)\" text-anchor=\"middle\">a&lt;b"
            "</text>\n");
}

TEST(Svg, ShapesWriteTheirCoordinatesWithTwoDecimals) {
  EXPECT_EQ(svg_line(1, 2.5, 3.125, 4, "stroke=\"black\""),
            "<line x1=\"1.00\" y1=\"2.50\" x2=\"3.12\" y2=\"4.00\" stroke=\"black\"/>\n");
  EXPECT_EQ(svg_rect(0, 1, 20, 30.5, "fill=\"none\""),
            "<rect x=\"0.00\" y=\"1.00\" width=\"20.00\" height=\"30.50\" fill=\"none\"/>\n");
  EXPECT_EQ(svg_circle(5, 6, 6.5, "fill=\"red\""),
            "<circle cx=\"5.00\" cy=\"6.00\" r=\"6.5\" fill=\"red\"/>\n");
  EXPECT_EQ(svg_path("M1,2 L3,4", "fill=\"none\""), "<path d=\"M1,2 L3,4\" fill=\"none\"/>\n");
}

}  // namespace
}  // namespace taven::study
