// The ten footing values of a measured set: the value of rank ceil(k n / 10)
// from the highest, and the values after the worst towers are treated.
#include "study/footing/footing_distribution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_format.h"
#include "files/line_data_file.h"

namespace taven::study {
namespace {

std::vector<Single> values(std::initializer_list<Single> highest_first) {
  return highest_first;
}

std::vector<Single> ten_of(const FootingDistribution& footing) {
  return {footing.begin() + 1, footing.end()};
}

TEST(FootingDistribution, SmallSetsFollowTheRankRule) {
  const struct {
    const char* what;
    std::vector<Single> highest_first;
    std::vector<Single> ten;  // k = 1 (10%) to k = 10 (100%)
  } cases[] = {
      {"one tower: its value ten times",
       values({42.5f}),
       {42.5f, 42.5f, 42.5f, 42.5f, 42.5f, 42.5f, 42.5f, 42.5f, 42.5f, 42.5f}},
      {"ten towers: their own ten values",
       values({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}),
       {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
      {"eleven towers: the highest is exceeded by fewer than 10%",
       values({110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}),
       {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
      {"twelve towers, the worked example of the help",
       values({60, 40, 30, 25, 20, 18, 15, 12, 10, 8, 7, 5}),
       {40, 30, 25, 20, 18, 12, 10, 8, 7, 5}},
      {"equal values", values({15, 15, 15, 15, 15}), {15, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
      {"two towers: the higher for 10% to 50%, the lower from 60%",
       values({30, 20}),
       {30, 30, 30, 30, 30, 20, 20, 20, 20, 20}},
      {"nine towers", values({9, 8, 7, 6, 5, 4, 3, 2, 1}), {9, 8, 7, 6, 5, 4, 3, 2, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ten_of(footing_distribution(c.highest_first)), c.ten) << c.what;
}

TEST(FootingDistribution, RanksAreWholeNumberCeilingsForAnyCount) {
  for (size_t n : {1u, 7u, 10u, 11u, 19u, 20u, 21u, 999u, 10000u, 100001u}) {
    for (int k = 1; k <= FOOTING_VALUES; ++k) {
      const size_t rank = footing_rank(k, n);
      // At least 10 k percent of the towers reach the value of this rank,
      // and it is the highest rank that holds.
      EXPECT_GE(rank * 10, static_cast<size_t>(k) * n) << n << " " << k;
      EXPECT_LT((rank - 1) * 10, static_cast<size_t>(k) * n) << n << " " << k;
    }
    EXPECT_EQ(footing_rank(FOOTING_VALUES, n), n);  // 100%: the lowest value
  }
  EXPECT_EQ(footing_rank(3, 10000), 3000u);
}

TEST(FootingDistribution, TreatingTheWorstTowersBringsThemDownInRank) {
  const std::vector<Single> twelve = values({60, 40, 30, 25, 20, 18, 15, 12, 10, 8, 7, 5});
  const struct {
    Single treated_ohms;
    size_t treated;
    std::vector<Single> ten;
  } cases[] = {
      {10, 0, {40, 30, 25, 20, 18, 12, 10, 8, 7, 5}},
      // 60 becomes 10: 40 30 25 20 18 15 12 10 10 8 7 5.
      {10, 1, {30, 25, 20, 18, 15, 10, 10, 8, 7, 5}},
      {10, 3, {20, 18, 15, 12, 10, 10, 10, 8, 7, 5}},
      // Eight towers are above 10: asking for more treats those eight.
      {10, 8, {10, 10, 10, 10, 10, 10, 10, 8, 7, 5}},
      {10, 50, {10, 10, 10, 10, 10, 10, 10, 8, 7, 5}},
      // No tower above the treatment: nothing changes.
      {60, 5, {40, 30, 25, 20, 18, 12, 10, 8, 7, 5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ten_of(treated_distribution(twelve, c.treated_ohms, c.treated)), c.ten)
        << c.treated_ohms << " " << c.treated;
  EXPECT_EQ(towers_above(twelve, 10), 8u);
  EXPECT_EQ(towers_above(twelve, 60), 0u);
  EXPECT_EQ(towers_above(twelve, 4), 12u);
}

TEST(FootingDistribution, OnlyTheTenValuesOfTheLineChange) {
  LineData line;
  load_base_case(line, "Base");
  line.conductor_sag = 6.3f;
  line.footing_percentile[0] = 7;  // the unused slot keeps what it held
  FootingDistribution footing{};
  for (int k = 1; k <= FOOTING_VALUES; ++k) footing[k] = 12.5f * static_cast<Single>(k);
  const LineData changed = with_footing(line, footing);
  EXPECT_EQ(changed.footing_percentile[0], 7);
  EXPECT_EQ(footing_of(changed), footing);
  // The file of the changed line is the line's own but for its last ten lines.
  std::string expected = line_data_file_text(line);
  size_t cut = expected.size();
  for (int k = 0; k <= FOOTING_VALUES; ++k) cut = expected.rfind("\r\n", cut - 1);
  expected.resize(cut + 2);
  for (int k = 1; k <= FOOTING_VALUES; ++k) expected += free_format(footing[k]) + "\r\n";
  EXPECT_EQ(line_data_file_text(changed), expected);
}

}  // namespace
}  // namespace taven::study
