// Rows of an answer for Python: dicts by column, with the numbers as
// numbers (a count as an int, a figure as a float, a yes/no as a bool,
// None for an empty cell), and a pandas DataFrame of them whose columns
// keep those types.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/output/study_row.h"

namespace taven::python {

struct FrameColumn {
  std::string name;
  study::CsvCell::Kind kind = study::CsvCell::Kind::text;
};

// The columns of rows laid out by these cells.
std::vector<FrameColumn> frame_columns(const std::vector<study::CsvCell>& cells);
std::vector<std::string> column_names(const std::vector<FrameColumn>& columns);

pybind11::object cell_value(const study::CsvCell& cell);

// The ten footing values of a distribution (slot 1 first), as floats.
pybind11::list footing_values_list(const std::array<Single, FOOTING_VALUES + 1>& footing);

// The cells as one dict, added to `row` (first column first).
void add_cells(pybind11::dict& row, const std::vector<study::CsvCell>& cells);
pybind11::dict cells_row(const std::vector<study::CsvCell>& cells);

// A pandas DataFrame of the rows with these columns: counts as Int64 and
// yes/no as boolean, each with room for a missing value, figures as
// float64 (NaN for none); without pandas, the rows themselves.
pybind11::object rows_frame(const std::vector<FrameColumn>& columns, const pybind11::list& rows);

}  // namespace taven::python
