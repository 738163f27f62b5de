// Grid sweeps: two fields of a line varied together, one row per
// combination (the first field outer), and their heat map.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/lines/line_study.h"
#include "study/output/study_row.h"
#include "study/plots/heat_map_plot.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"

namespace taven::study {

// Why two fields make no grid (the same field twice); none when they do.
std::optional<std::string> grid_fields_refused(SweepField first, SweepField second);

// A usage error in the two ranges (the same field twice); none when sound.
std::optional<std::string> grid_refused(const SweepRange& first, const SweepRange& second);

// The line with the first field set, then the second.
LineData apply_grid_values(const LineData& line, const SweepRange& first, double first_value,
                           const SweepRange& second, double second_value);

// Every combination computed, the first field outer. With a results folder,
// each combination's results file is written there, named after the file,
// both fields and the values' numbers (BASE-footing_scale-2-tower_height-3.res).
// Computed on `jobs` threads; the rows are the same for every number.
std::vector<StudyRow> grid_sweep_rows(const std::string& file, const LineData& line,
                                      const SweepRange& first, const SweepRange& second,
                                      const StudyOptions& options, const std::string& results_dir,
                                      unsigned jobs = 1);

// The heat map of the chosen printed rate over the grid.
HeatMapData grid_heat_map(const std::string& file, const LineData& line, const SweepRange& first,
                          const SweepRange& second, const std::vector<StudyRow>& rows,
                          RateChoice rate, std::optional<double> at_most);

// The axis label of a field for a line: "Tower height (m)".
std::string field_axis_label(SweepField field, const LineData& line);

}  // namespace taven::study
