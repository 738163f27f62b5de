// The cells of a route file: a CSV file with a header, one row a section.
// The command line reads them from the file; Python makes them from its
// rows. Either way the same rules then read the sections from them
// (route_sections.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/item_reader.h"

namespace taven::study {

struct RouteTableRow {
  size_t row = 0;     // the row of the file, counted from 1 (the header is row 1)
  std::string label;  // how messages name it: "route.csv row 4"
  std::vector<std::string> cells;
};

struct RouteTable {
  std::vector<std::string> header;
  std::string header_label;  // how messages name the header: "route.csv row 1"
  // Messages name a cell by its column's number and name ("column 3
  // (length)"), or, where the numbers mean nothing, by its name alone.
  bool numbered_columns = true;
  std::vector<RouteTableRow> rows;
};

// The most sections a route holds: their figures are added up in 128-bit
// whole numbers, exactly, for this many.
inline constexpr size_t MOST_SECTIONS = 1000000;

// Reads the CSV text. Blank lines before the header and after the last row
// are ignored; a blank line between rows is a row of empty cells. False,
// with the message naming the file (`name`), when it holds no header or no
// row, more than MOST_SECTIONS or a row of more than 1 MB. A failure of the
// source passes through as its exception.
bool read_route_table(ByteSource& in, const std::string& name, RouteTable& table,
                      std::string& error);

}  // namespace taven::study
