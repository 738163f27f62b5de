/*
 * Turns the study's CSV cells into Python rows and, where pandas can be imported, into a
 * DataFrame. cell_value picks the Python type from a cell's kind, cells_row gathers the values
 * under the cells' names, and rows_frame types the columns by the same kinds.
 */
#include "python/frames.h"

#include "python/text_conversion.h"

namespace py = pybind11;

namespace taven::python {

using Kind = study::CsvCell::Kind;

std::vector<FrameColumn> frame_columns(const std::vector<study::CsvCell>& cells) {
  std::vector<FrameColumn> columns;
  columns.reserve(cells.size());
  for (const study::CsvCell& cell : cells) columns.push_back({cell.name, cell.kind});
  return columns;
}

std::vector<std::string> column_names(const std::vector<FrameColumn>& columns) {
  std::vector<std::string> names;
  names.reserve(columns.size());
  for (const FrameColumn& column : columns) names.push_back(column.name);
  return names;
}

py::object cell_value(const study::CsvCell& cell) {
  // Text is handled first so that an empty text cell stays a string; an empty cell of another kind
  // becomes None.
  if (cell.kind == Kind::text) return text_to_python(cell.text);
  if (cell.text.empty()) return py::none();
  switch (cell.kind) {
    case Kind::number:
      return py::float_(cell.number);
    case Kind::count:
      return py::int_(static_cast<long long>(cell.number));
    case Kind::yes_no:
      return py::bool_(cell.text == "yes");
    case Kind::text:
      break;
  }
  return text_to_python(cell.text);
}

// Index 0 of the array is left out, so the list's first item is footing[1].
py::list footing_values_list(const std::array<Single, FOOTING_VALUES + 1>& footing) {
  py::list values;
  for (int k = 1; k <= FOOTING_VALUES; ++k) values.append(double{footing[k]});
  return values;
}

void add_cells(py::dict& row, const std::vector<study::CsvCell>& cells) {
  for (const study::CsvCell& cell : cells) row[py::str(cell.name)] = cell_value(cell);
}

py::dict cells_row(const std::vector<study::CsvCell>& cells) {
  py::dict row;
  add_cells(row, cells);
  return row;
}

py::object rows_frame(const std::vector<FrameColumn>& columns, const py::list& rows) {
  py::object pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set& error) {
    // Only a failed import falls back to the plain rows; other errors pass through.
    if (!error.matches(PyExc_ImportError)) throw;
    return rows;
  }
  py::list names;
  for (const FrameColumn& column : columns) names.append(py::str(column.name));
  py::object frame = pandas.attr("DataFrame")(rows, py::arg("columns") = names);
  for (const FrameColumn& column : columns) {
    // Int64 and boolean are pandas' nullable types, so a None, such as meets without a target,
    // stays a missing value.
    const char* dtype = column.kind == Kind::count    ? "Int64"
                        : column.kind == Kind::yes_no ? "boolean"
                        : column.kind == Kind::number ? "float64"
                                                      : nullptr;
    if (dtype == nullptr) continue;
    const py::str name(column.name);
    frame.attr("__setitem__")(name, frame[name].attr("astype")(dtype));
  }
  return frame;
}

}  // namespace taven::python
