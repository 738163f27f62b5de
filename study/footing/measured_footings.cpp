/*
 * Reads one column of resistances from CSV text into a list of towers, each with its row number
 * and, when asked for, its id. read_measured_footings clears the result and turns the CSV reader's
 * exceptions into messages. Within it, read_measured_rows settles the columns and the header from
 * the first row that is not blank, then hands rows to RowReader, which adds a tower, notes a
 * skipped row or refuses the file. MeasuredFile supplies bytes from a descriptor it owns, and
 * worst_first orders the towers afterwards.
 */
#include "study/footing/measured_footings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "study/footing/csv_records.h"
#include "study/footing/footing_value.h"
#include "study/output/study_message.h"

namespace taven::study {

namespace {

// A column given by number: digits only, from 1.
std::optional<size_t> column_number(const std::string& spec) {
  // The empty text is tested apart because all_of is true for an empty range. A sign is no digit,
  // so "-1" is looked up as a name.
  if (spec.empty() ||
      !std::all_of(spec.begin(), spec.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  size_t number = 0;
  const auto [ptr, ec] = std::from_chars(spec.data(), spec.data() + spec.size(), number);
  // Digits too large for size_t end here as well, and are then looked up as a column name.
  if (ec != std::errc() || ptr != spec.data() + spec.size()) return std::nullopt;
  return number;
}

std::string quoted(const std::string& text) {
  return quoted_excerpt(text);
}

// The columns of a header as a message names them: the first few.
std::string header_list(const std::vector<std::string>& header) {
  constexpr size_t COLUMNS_NAMED = 10;
  std::string list;
  for (size_t i = 0; i < header.size() && i < COLUMNS_NAMED; ++i)
    list += (i == 0 ? "" : ", ") + quoted(std::string(without_blanks(header[i])));
  if (header.size() > COLUMNS_NAMED)
    list += ", ... (" + std::to_string(header.size()) + " columns)";
  return list;
}

// The index (from 0) of a column given by name or number; none, with why in
// `error`, when the header has no column of that name. `option` names the
// option that gave it.
std::optional<size_t> find_column(const std::string& spec, const std::string& option,
                                  const std::vector<std::string>& first_row, const std::string& at,
                                  std::string& error) {
  // A number wins over a name: "2024" means the 2024th column even if a header cell reads 2024.
  // "3" gives index 2. The index is not compared with the width of the row here; RowReader checks
  // it for each row.
  if (const std::optional<size_t> number = column_number(spec)) {
    if (*number == 0) {
      error = option + " counts the columns from 1";
      return std::nullopt;
    }
    return *number - 1;
  }
  // The header cell is trimmed but the given name is not, and case counts. With duplicate names
  // the leftmost column is taken.
  for (size_t i = 0; i < first_row.size(); ++i)
    if (without_blanks(first_row[i]) == spec) return i;
  error = at + ": the header has no column " + quoted(spec) + " (" + option +
          "); its columns are " + header_list(first_row);
  return std::nullopt;
}

// Reads the rows after the first into the towers.
class RowReader {
 public:
  // The file name and the result are held by reference, so both must outlive the reader.
  RowReader(const std::string& name, const MeasuredColumns& columns, size_t footing,
            std::optional<size_t> id, std::string column, MeasuredFootings& measured)
      : name_(name),
        skip_bad_(columns.skip_bad),
        footing_(footing),
        id_(id),
        column_(std::move(column)),
        measured_(measured) {}

  // Takes one row; false, with the message in `error`, when it is refused.
  bool take(const std::vector<std::string>& cells, size_t row, std::string& error) {
    std::string problem;
    std::optional<Single> ohms;
    if (footing_ >= cells.size()) {
      problem = name_ + " row " + std::to_string(row) + " has no " + column_;
    } else {
      ohms = footing_value_of(cells[footing_], problem);
      // The reason from footing_value_of is wrapped with its place, as in "a.csv row 4, column 2:
      // the value is empty".
      if (!ohms) problem = name_ + " row " + std::to_string(row) + ", " + column_ + ": " + problem;
    }
    if (!ohms) {
      if (!skip_bad_) {
        error = problem;
        return false;
      }
      measured_.skipped_rows.push_back(row);
      return true;
    }
    MeasuredTower tower;
    tower.ohms = *ohms;
    tower.row = row;
    // A row too short for the id column still counts as a tower; its id stays empty and
    // tower_label falls back to the row number.
    if (id_ && *id_ < cells.size()) tower.id = std::string(without_blanks(cells[*id_]));
    measured_.towers.push_back(std::move(tower));
    return true;
  }

 private:
  const std::string& name_;
  bool skip_bad_;
  size_t footing_;
  std::optional<size_t> id_;
  std::string column_;
  MeasuredFootings& measured_;
};

}  // namespace

namespace {

bool read_measured_rows(ByteSource& in, const std::string& name, const MeasuredColumns& columns,
                        MeasuredFootings& measured, std::string& error) {
  CsvRecords records(in);
  std::vector<std::string> first;
  bool blank = false;
  size_t row = 0;
  // Blank lines before the first row are no rows of their own.
  do {
    if (!records.next(first, blank)) {
      error = name + " holds no footing values";
      return false;
    }
    // Blank lines are passed over but still counted, so a header after two of them is row 3, as an
    // editor would show it.
    ++row;
  } while (blank);
  const size_t first_row = row;
  const std::string at = name + " row " + std::to_string(first_row);

  size_t footing = 0;
  if (columns.footing.empty()) {
    if (first.size() != 1) {
      error = at + " has " + std::to_string(first.size()) + " columns: say with " +
              columns.footing_option + " which one holds the footing values";
      return false;
    }
  } else if (auto found = find_column(columns.footing, columns.footing_option, first, at, error)) {
    footing = *found;
  } else {
    return false;
  }
  // A name in either option makes the first row a header, even when the footing column itself is
  // given by number.
  const bool named = (!columns.footing.empty() && !column_number(columns.footing)) ||
                     (!columns.id.empty() && !column_number(columns.id));
  // An empty footing cell does not make a header: that row is taken as data, and so is refused or
  // skipped like any other. Nor does a first row too short for the column.
  const bool header = named || (footing < first.size() && !is_decimal_number(first[footing]) &&
                                !without_blanks(first[footing]).empty());
  std::optional<size_t> id;
  if (!columns.id.empty()) {
    id = find_column(columns.id, columns.id_option, first, at, error);
    if (!id) return false;
  }
  measured.has_ids = id.has_value();
  std::string column = "column " + std::to_string(footing + 1);
  if (header && footing < first.size() && !without_blanks(first[footing]).empty())
    column += " (" + std::string(without_blanks(first[footing])) + ")";
  measured.column = column;

  RowReader rows(name, columns, footing, id, column, measured);
  // Without a header the first row holds a measurement and must be taken before the loop reads
  // over it.
  if (!header && !rows.take(first, first_row, error)) return false;
  // Blank lines count as rows with an empty cell only when a row follows.
  size_t blank_rows = 0;
  std::vector<std::string> cells;
  while (records.next(cells, blank)) {
    ++row;
    if (blank) {
      ++blank_rows;
      continue;
    }
    // With rows 5 and 6 blank and row 7 filled, row is 7 and blank_rows is 2, so b runs over 5 and
    // 6. Holding them back until now lets blank lines at the end of the file go unreported and
    // keeps skipped_rows in ascending order.
    for (size_t b = row - blank_rows; b < row; ++b)
      if (!rows.take({std::string()}, b, error)) return false;
    blank_rows = 0;
    if (!rows.take(cells, row, error)) return false;
  }
  if (measured.towers.empty()) {
    error = name + " holds no footing values" +
            (measured.skipped_rows.empty()
                 ? std::string()
                 : " (" + std::to_string(measured.skipped_rows.size()) +
                       (measured.skipped_rows.size() == 1 ? " row" : " rows") + " skipped)");
    return false;
  }
  return true;
}

}  // namespace

bool read_measured_footings(ByteSource& in, const std::string& name, const MeasuredColumns& columns,
                            MeasuredFootings& measured, std::string& error) {
  measured = MeasuredFootings{};
  try {
    return read_measured_rows(in, name, columns, measured, error);
  } catch (const CsvRecordTooLong&) {
    // Towers read before the exception are dropped, so no partial list is left. A row refused by
    // RowReader does leave the earlier ones in place, so the returned bool decides, not the list.
    measured = MeasuredFootings{};
    error = name + " has a row of more than 1 MB: it is no file of measured towers";
    return false;
  } catch (const CsvNotText& not_text) {
    measured = MeasuredFootings{};
    error = name + ": not a text this reader takes (UTF-8 or ASCII, a CSV or one number a line): " +
            not_text.what();
    return false;
  }
}

MeasuredFile::MeasuredFile(const std::string& path) : path_(path) {
  // O_CLOEXEC keeps the descriptor from passing to a program started by exec.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
}

MeasuredFile::~MeasuredFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t MeasuredFile::read(char* buffer, size_t size) {
  while (true) {
    const ssize_t got = ::read(fd_, buffer, size);
    // Zero means the end of the file, and a count below size is a normal result. A read
    // interrupted by a signal before any data came is tried again.
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR)
      throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(errno));
  }
}

std::string tower_label(const MeasuredTower& tower) {
  return tower.id.empty() ? "row " + std::to_string(tower.row) : tower.id;
}

std::vector<MeasuredTower> worst_first(std::vector<MeasuredTower> towers) {
  std::stable_sort(towers.begin(), towers.end(),
                   [](const MeasuredTower& a, const MeasuredTower& b) { return a.ohms > b.ohms; });
  return towers;
}

}  // namespace taven::study
