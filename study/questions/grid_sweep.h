// Grid sweeps: two fields of a line varied together, one row per
// combination (the first field outer), and their heat map.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "linedata/line_data.h"
#include "study/lines/line_study.h"
#include "study/output/study_row.h"
#include "study/plots/heat_map_plot.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"

namespace taven::study {

// Why two fields make no grid (the same field twice); none when they do.
std::optional<std::string> grid_fields_refused(SweepField first, SweepField second);

// A usage error in the two ranges (the same field twice, too many rows);
// none when sound.
std::optional<std::string> grid_refused(const SweepRange& first, const SweepRange& second);

// The line with the first field set, then the second.
LineData apply_grid_values(const LineData& line, const SweepRange& first, double first_value,
                           const SweepRange& second, double second_value);

// One line's grid: the file it was read from, the line and the two ranges.
struct Grid {
  std::string file;
  const LineData& line;
  SweepRange first;
  SweepRange second;
};

// The number of rows: every combination.
size_t grid_row_count(const Grid& grid);

// Row n of the grid, computed: the first field at its value n / m, the
// second at its value n % m (m the second's count of values). With a
// results folder, the combination's results file is written there, named
// after the file, both fields and the values' numbers
// (BASE-footing_scale-2-tower_height-3.res). A failed row names both values.
StudyRow grid_row(const Grid& grid, const StudyOptions& options, const std::string& results_dir,
                  size_t n);

// The heat map of the chosen printed rate over the grid, made as the rows
// come in their order: it keeps only what it draws, the chosen rate and the
// warnings of each cell.
class GridHeatMap {
 public:
  GridHeatMap(const Grid& grid, RateChoice rate, std::optional<double> at_most);
  void add(const StudyRow& row);
  const HeatMapData& data() const { return map_; }

 private:
  HeatMapData map_;
  RateChoice rate_;
};

}  // namespace taven::study
