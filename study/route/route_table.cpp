/*
 * Reads CSV records into a RouteTable, keeping the file's row numbers so that messages can point
 * at them. read_route_table clears the table, then read_rows takes the first record that is not
 * blank as header and the rest as rows. After a false return the table may be partly filled.
 */
#include "study/route/route_table.h"

#include "study/footing/csv_records.h"

namespace taven::study {

namespace {

bool read_rows(CsvRecords& records, const std::string& name, RouteTable& table, std::string& error,
               size_t& row);

}  // namespace

bool read_route_table(ByteSource& in, const std::string& name, RouteTable& table,
                      std::string& error) {
  table = RouteTable{};
  CsvRecords records(in);
  size_t row = 0;
  try {
    return read_rows(records, name, table, error, row);
  } catch (const CsvRecordTooLong&) {
    // row counts the records already read, so the one that was too long is the next.
    error = name + " row " + std::to_string(row + 1) +
            " is longer than 1 MB: it is no route file of sections";
    return false;
  } catch (const CsvNotText& not_text) {
    error = name + ": not a text this reader takes (UTF-8 or ASCII, a CSV): " + not_text.what();
    return false;
  }
}

namespace {

bool read_rows(CsvRecords& records, const std::string& name, RouteTable& table, std::string& error,
               size_t& row) {
  std::vector<std::string> cells;
  bool blank = false;
  do {
    if (!records.next(cells, blank)) {
      error = name + " holds no header and no section";
      return false;
    }
    ++row;
  } while (blank);
  table.header = cells;
  table.header_label = name + " row " + std::to_string(row);
  const auto row_of = [&](size_t n, std::vector<std::string> row_cells) {
    return RouteTableRow{n, name + " row " + std::to_string(n), std::move(row_cells)};
  };
  // Blank lines count as rows of empty cells only when a row follows.
  size_t blank_rows = 0;
  while (records.next(cells, blank)) {
    ++row;
    if (blank) {
      ++blank_rows;
      continue;
    }
    // Blank lines are held back until a row follows, so trailing ones vanish. With rows 3 and 4
    // blank and row 5 filled, blank_rows is 2 and b runs over 3 and 4. These rows count towards
    // MOST_SECTIONS too.
    for (size_t b = row - blank_rows; b < row; ++b) table.rows.push_back(row_of(b, {""}));
    blank_rows = 0;
    table.rows.push_back(row_of(row, cells));
    if (table.rows.size() > MOST_SECTIONS) {
      error = name + " holds more than " + std::to_string(MOST_SECTIONS) + " sections";
      return false;
    }
  }
  if (table.rows.empty()) {
    error = name + " holds no section: only a header";
    return false;
  }
  return true;
}

}  // namespace

}  // namespace taven::study
