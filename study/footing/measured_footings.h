// The measured footing resistance of each tower of a line: one column of a
// CSV file with a header (RFC 4180: commas, quoted cells), or a file of one
// number a line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "files/item_reader.h"

namespace taven::study {

struct MeasuredTower {
  Single ohms = 0;
  size_t row = 0;  // the row of the file, counted from 1 (the header is row 1)
  std::string id;  // from the id column; empty without one
};

// Where the values are: a column of the header by its name, or a column by
// its number counted from 1. No footing column: the file's only column. No
// id column: the towers are known by their rows.
struct MeasuredColumns {
  std::string footing;
  std::string id;
  bool skip_bad = false;  // skip a row without a usable value instead of refusing the file
  // What gave the columns, as messages name it.
  std::string footing_option = "--column";
  std::string id_option = "--id-column";
};

struct MeasuredFootings {
  std::vector<MeasuredTower> towers;  // in the order of the file
  std::string column;                 // the footing column as messages name it
  bool has_ids = false;
  std::vector<size_t> skipped_rows;  // with skip_bad
};

// Reads the measurements. The first row is a header when a column is named,
// or when its cell in the footing column is not a number. Blank lines before
// the first row and after the last are ignored; a blank line between rows is
// a row with an empty cell. A row whose cell is empty, not a number, not a
// positive resistance or too large for a line data file, or a row without
// the column, is refused (or skipped, with skip_bad). False, with the
// message naming the file (`name`), the row and the column, when the columns
// cannot be found, a row is refused, or no value is left. A failure of the
// source passes through as its exception.
bool read_measured_footings(ByteSource& in, const std::string& name, const MeasuredColumns& columns,
                            MeasuredFootings& measured, std::string& error);

// A measured file opened for reading. Opening or reading it raises
// std::runtime_error with a message naming the file and the reason.
class MeasuredFile : public ByteSource {
 public:
  explicit MeasuredFile(const std::string& path);
  ~MeasuredFile() override;
  MeasuredFile(const MeasuredFile&) = delete;
  MeasuredFile& operator=(const MeasuredFile&) = delete;
  size_t read(char* buffer, size_t size) override;

 private:
  std::string path_;
  int fd_ = -1;
};

// How the report names a tower: its id, or "row N" without one.
std::string tower_label(const MeasuredTower& tower);

// The towers worst first: the highest resistance first, equal ones in the
// order of the file.
std::vector<MeasuredTower> worst_first(std::vector<MeasuredTower> towers);

}  // namespace taven::study
