// A plain decimal item read without the general reader: the very single the
// general reader gives, bit for bit (the sign of zero included), for every
// such item of up to five digits, a sample of longer ones as line data files
// write them, and items next to a midpoint between two singles, where
// rounding twice would go wrong; anything else left to the general reader.
#include "files/decimal_item.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "core/number_format.h"

namespace taven {
namespace {

struct Tally {
  int different = 0;  // taken, and another single than the general reader's
  int declined = 0;   // left to the general reader
};

void compare(const std::string& item, Tally& tally) {
  const std::optional<Single> plain = plain_decimal_value(item);
  if (!plain) {
    ++tally.declined;
  } else if (std::bit_cast<uint32_t>(*plain) != std::bit_cast<uint32_t>(numeric_value(item))) {
    if (tally.different++ < 5) ADD_FAILURE() << item;
  }
}

// The digits with a point at each place (and none), with each sign.
void compare_forms(const std::string& digits, Tally& tally) {
  for (size_t point = 0; point <= digits.size() + 1; ++point) {
    std::string body = digits;
    if (point <= digits.size()) body.insert(point, ".");
    for (const char* sign : {"", "-", "+"}) compare(sign + body, tally);
  }
}

TEST(PlainDecimalItem, GivesTheGeneralReadersSingleForEveryItemOfUpToFiveDigits) {
  Tally tally;
  for (int length = 1; length <= 5; ++length) {
    int end = 1;
    for (int k = 0; k < length; ++k) end *= 10;
    for (int n = 0; n < end; ++n) {
      std::string digits = std::to_string(n);
      digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
      compare_forms(digits, tally);
    }
  }
  EXPECT_EQ(tally.different, 0);
  EXPECT_EQ(tally.declined, 0);
}

TEST(PlainDecimalItem, GivesTheGeneralReadersSingleForLongerItems) {
  std::mt19937_64 random(24);
  Tally tally;
  for (int n = 0; n < 100000; ++n) {
    const int length = 6 + n % 14;
    std::string digits;
    for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
    compare_forms(digits, tally);
  }
  for (const char* digits : {"9999999", "9007199254740992", "9007199254740993", "0000001"})
    compare_forms(digits, tally);
  // Singles as line data files write them, 16 significant digits: all taken.
  Tally written;
  std::uniform_real_distribution<float> value(-1000, 1000);
  char text[64];
  for (int n = 0; n < 200000; ++n) {
    std::snprintf(text, sizeof text, "%.16g", static_cast<double>(value(random)));
    if (std::string(text).find('e') == std::string::npos) compare(text, written);
  }
  EXPECT_EQ(tally.different, 0);
  EXPECT_EQ(written.different, 0);
  EXPECT_LT(written.declined, 200000 / 10);  // more than 2^53 in their digits
}

// Items whose nearest double is the midpoint between two singles, or next
// to it: taken only where the single is certain.
TEST(PlainDecimalItem, IsNeverMisledNextToAMidpointBetweenTwoSingles) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(1, 1000);
  Tally tally;
  char text[64];
  for (int n = 0; n < 100000; ++n) {
    const float low = value(random);
    const double midpoint =
        (static_cast<double>(low) + std::nextafter(low, 2000.0f)) / 2;  // exact in a double
    for (int decimals = 10; decimals <= 16; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, midpoint);
      compare(text, tally);
    }
  }
  EXPECT_EQ(tally.different, 0);
  EXPECT_GT(tally.declined, 0);  // the midpoints themselves were met
}

TEST(PlainDecimalItem, LeavesEveryOtherFormToTheGeneralReader) {
  for (const char* item : {"",
                           ".",
                           "-",
                           "+",
                           "-.",
                           "+.",
                           "12345678901234567890",
                           "1.0000000000000000000000001",
                           "1e5",
                           "1E5",
                           "1d5",
                           "1D5",
                           "5a",
                           "1.2.3",
                           " 5",
                           "5 ",
                           "--5",
                           "+-5",
                           "5-",
                           "0x10",
                           "\t5",
                           "5\t",
                           "inf",
                           "nan",
                           "1,5"})
    EXPECT_FALSE(plain_decimal_value(item)) << item;
}

}  // namespace
}  // namespace taven
