// A measured footing value is the value the tower data screen stores for the
// same text, and only a positive one that the screen takes is kept.
#include "study/footing/footing_value.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "program/line_entry/entry_fixtures.h"
#include "program/line_entry/entry_screens.h"
#include "support/harness.h"

namespace taven::study {
namespace {

// The value the tower data screen stores as the footing value of 100% when
// `typed` is typed there (a conical tower: type, height, base diameter).
Single stored_by_tower_screen(const std::string& typed, int& beeps) {
  testing::ScriptedProgram p("1\r\r\r" + typed + "\r" + "5\r" + testing::enters(9));
  p.state.line = testing::base_case();
  p.run(entry_screen_tower);
  beeps = p.device.beeps();
  return p.state.line.footing_percentile[10];
}

TEST(FootingValue, AnAcceptedValueIsWhatTheTowerScreenStores) {
  for (const char* text : {"12.5", " 7 ", "+3", ".5", "5.", "1e3", "2.5E-1", "0.1", "33.333333333",
                           "1.00000001", "3.4e38", "1e-40"}) {
    std::string problem;
    const std::optional<Single> value = footing_value_of(text, problem);
    ASSERT_TRUE(value) << text << ": " << problem;
    int beeps = 0;
    EXPECT_EQ(*value, stored_by_tower_screen(text, beeps)) << text;
    EXPECT_EQ(beeps, 0) << text;
  }
  // A cell may have tabs around its number too (a key the screen refuses).
  std::string problem;
  EXPECT_EQ(footing_value_of("\t8 \t", problem), 8.0f);
}

TEST(FootingValue, ValuesThatAreNoPositiveResistanceAreRefusedWithWhy) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"", "the value is empty"},
      {"   ", "the value is empty"},
      {"abc", "'abc' is not a number"},
      {"12 ohm", "'12 ohm' is not a number"},
      {"1,5", "'1,5' is not a number"},
      {"nan", "'nan' is not a number"},
      {"inf", "'inf' is not a number"},
      {"0x10", "'0x10' is not a number"},
      {"1e", "'1e' is not a number"},
      {".", "'.' is not a number"},
      {"1D3", "'1D3' is not a number"},
      {"0", "'0' is not a positive resistance"},
      {"-0", "'-0' is not a positive resistance"},
      {"-5", "'-5' is not a positive resistance"},
      {"1e-50", "'1e-50' is not a positive resistance"},  // 0 once stored
      {"1e39", "'1e39' does not fit a line data file's number (at most 3.4e38)"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(footing_value_of(c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

TEST(FootingValue, TheTowerScreenRefusesTheValueThatIsTooLarge) {
  int beeps = 0;
  EXPECT_EQ(stored_by_tower_screen("1e39", beeps), 5);  // asked again, 5 typed next
  EXPECT_EQ(beeps, 1);
}

TEST(FootingValue, TextReadsBackAsTheSameValue) {
  for (Single v : {12.5f, 100.0f, 0.1f, 33.333332f, 3.4e38f, 1e-40f, 58.9f}) {
    std::string problem;
    EXPECT_EQ(footing_value_of(shortest_decimal(v), problem), v) << shortest_decimal(v);
  }
  EXPECT_EQ(shortest_decimal(12.5f), "12.5");
  EXPECT_EQ(shortest_decimal(Single{100}), "100");
  EXPECT_EQ(shortest_decimal(58.9f), "58.9");
}

}  // namespace
}  // namespace taven::study
