// The SVG writer: text from a line data file cannot break the document.
#include "study/plots/svg_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace taven::study {
namespace {

TEST(Svg, TextFromAFileCannotBreakTheDocument) {
  EXPECT_EQ(svg_escape("A<B & \"C\""), "A&lt;B &amp; &quot;C&quot;");
  EXPECT_EQ(svg_escape("bell\x07 tab\t"), "bell? tab?");
  EXPECT_EQ(svg_escape("caf\xc3\xa9"), "caf\xc3\xa9");    // well-formed UTF-8 kept
  EXPECT_EQ(svg_escape("\xff\xc3 x\xe2\x82"), "?? x??");  // stray bytes
  EXPECT_EQ(svg_escape("\xed\xa0\x80"), "???");           // a surrogate
}

}  // namespace
}  // namespace taven::study
