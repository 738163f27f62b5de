// A grid's rows one at a time, first field outer, and its heat map kept as
// one stored rate a cell.
#include "study/questions/grid_sweep.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/sample_lines.h"

namespace taven::study {
namespace {

// Walks a grid of three footings by two tower heights row by row and compares each row with a
// separate study of the line carrying the same two values. Each row is also added to the heat map,
// which is checked at the end for its axes, its rates and its marking of failed rows.
TEST(GridSweep, RowNIsTheCombinationOfItsTwoValuesAndTheMapKeepsItsRate) {
  const LineData line = taven::testing::base_case_with_sags(build_1_7());
  const Grid grid{"BASE.DAT",
                  line,
                  {SweepField::footing_value, 0, 20, 10},
                  {SweepField::tower_height, 35, 40, 5}};
  ASSERT_EQ(grid_row_count(grid), 6u);
  GridHeatMap map(grid, {RateKind::backflash, RateUnits::mi}, 3.0);
  for (size_t n = 0; n < grid_row_count(grid); ++n) {
    const StudyRow row = grid_row(grid, {}, "", n);
    // The second field has two values, so n / 2 picks the footing and n % 2 the height: row 3 is
    // footing 10 with height 40.
    const double first = 10.0 * static_cast<double>(n / 2);
    const double second = 35 + 5.0 * static_cast<double>(n % 2);
    EXPECT_EQ(row.varied_value, first) << n;
    EXPECT_EQ(row.second_varied_value, second) << n;
    const StudyRow alone =
        study_line("BASE.DAT", apply_grid_values(line, grid.first, first, grid.second, second), {},
                   std::nullopt);
    EXPECT_EQ(row.ok, alone.ok) << n;
    // NaN equals nothing, itself included, so this comparison needs ordinary numbers even in the
    // failed rows. The NaN for a failed cell appears in the map.
    EXPECT_EQ(row.backflash_mi, alone.backflash_mi) << n;
    map.add(row);
  }
  const HeatMapData& data = map.data();
  ASSERT_EQ(data.rates.size(), 6u);
  EXPECT_TRUE(std::isnan(data.rates[0]));  // a footing of 0 fails its row
  EXPECT_TRUE(std::isnan(data.rates[1]));
  EXPECT_EQ(data.rates[5], grid_row(grid, {}, "", 5).backflash_mi);
  EXPECT_EQ(data.x, (std::vector<double>{0, 10, 20}));
  EXPECT_EQ(data.y, (std::vector<double>{35, 40}));
}

}  // namespace
}  // namespace taven::study
