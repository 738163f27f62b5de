// The item reader of line data files: numbers, texts, quotes and line ends.
#include "files/item_reader.h"

#include <gtest/gtest.h>

#include "core/run_time_error.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

TEST(ItemReader, NumbersTextsQuotesAndLineEnds) {
  ItemReader r(" 2             3 \r\n-5  AC\r\n\"a, b\" ,next\nlast,  7\x1a 9\r\n");
  EXPECT_EQ(r.read_number(1), 2);
  EXPECT_EQ(r.read_number(1), 3);
  EXPECT_EQ(r.read_number(1), -5);
  EXPECT_EQ(r.read_text(1), "AC");
  EXPECT_EQ(r.read_text(1), "a, b");
  EXPECT_EQ(r.read_text(1), "next");
  EXPECT_EQ(r.read_text(1), "last");
  EXPECT_EQ(r.read_number(1), 7);
  // Ctrl-Z ends the data.
  testing::expect_run_time_error(3105, 62, [&] { r.read_number(3105); });
}

TEST(ItemReader, TextWithCommaReadsAsTwoItemsAndNonNumbersAsZero) {
  ItemReader r("My line, east\r\nabc\r\n\r\n");
  EXPECT_EQ(r.read_text(1), "My line");
  EXPECT_EQ(r.read_text(1), "east");  // leading blanks of an item are skipped
  EXPECT_EQ(r.read_number(1), 0);
  EXPECT_EQ(r.read_text(1), "");  // an empty line is an empty text
  EXPECT_TRUE(r.at_end());
}

}  // namespace
}  // namespace taven
