/*
 * Turns the cells of a route table into a checked Route. read_route_sections first maps the
 * header's names to column positions and stops if the header is wrong. It then refuses stray cells
 * and hands the rows to SectionReader, which reads name, line and length, then lightning, then
 * footing. Problems are collected rather than thrown, so one run can report many, and a route is
 * returned only when there are none. Overrides change the section's own copy of its line data.
 */
#include "study/route/route_sections.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "calculation/shielding/lightning_formulas.h"
#include "calculation/shielding/steps.h"
#include "core/number_format.h"
#include "core/run_time_error.h"
#include "linedata/entry_rules.h"
#include "linedata/steps.h"
#include "linedata/thunder_days.h"
#include "study/footing/footing_distribution.h"
#include "study/footing/footing_value.h"
#include "study/lines/line_study.h"
#include "study/output/study_message.h"
#include "text/closest_name.h"

namespace taven::study {

namespace {

// A length is below 10^7 km or mi: 250 times round the earth.
constexpr int LENGTH_DIGITS = 7;

// The order must match route_columns(): a header name's position in that list is used as its
// Column, and name_of goes back the same way. The required columns come first because the header
// check runs over the first REQUIRED_COLUMNS entries.
enum Column {
  SECTION,
  LINE,
  LENGTH,
  THUNDER_DAYS,
  FLASH_DENSITY,
  THUNDER_HOURS,
  MEASURED,
  MEASURED_COLUMN,
  MEASURED_ID_COLUMN,
  COLUMN_COUNT
};
constexpr int REQUIRED_COLUMNS = 3;  // section, line, length

// A cell as a message quotes it: a short excerpt of a long one.
std::string in_quotes(std::string_view text) {
  return quoted_excerpt(text);
}

// The value the entry screens store for a typed number, when the text is one
// decimal number, fits a single and is above 0; otherwise none, with why.
std::optional<Single> positive_level(std::string_view text, const std::string& what,
                                     std::string& problem) {
  const std::string_view number = without_blanks(text);
  if (!is_decimal_number(number)) {
    problem = in_quotes(number) + " is not a number";
    return std::nullopt;
  }
  const std::optional<Single> value = entered_number(number);
  if (!value) {
    problem = in_quotes(number) + " does not fit a line data file's number (at most 3.4e38)";
    return std::nullopt;
  }
  // Tested on the stored value, not on the text, so a number that was stored as 0 is refused like
  // a typed 0. Written as a negation, the test would also refuse a NaN.
  if (!(*value > 0)) {
    problem = in_quotes(number) + " is not " + what + " above 0";
    return std::nullopt;
  }
  return value;
}

// Reads the rows of a table whose header has been checked.
class SectionReader {
 public:
  // Holds source and column_of by reference, so both must outlive the reader. column_of gives, for
  // each Column, its index in the header counted from 0, or -1 when the header lacks it.
  SectionReader(const RouteSource& source, const std::vector<int>& column_of, bool numbered)
      : source_(source), column_of_(column_of), numbered_(numbered) {}

  void read(const RouteTable& table, RouteRead& read) {
    Route route;
    route.file = source_.name;
    route.unit = source_.unit;
    std::map<std::string, std::string> rows_of_names;
    for (size_t index = 0; index < table.rows.size(); ++index) {
      const RouteTableRow& row = table.rows[index];
      // Must be set before read_section: cell, at and required take the current row from row_.
      row_ = &row;
      RouteSection section;
      section.row = row.row;
      section.label = row.label;
      if (read_section(index, section)) {
        // Only a row that read without problems enters its name. With "North" in rows 2 and 5, the
        // problem is put on row 5 and names row 2; a third "North" would also name row 2, as
        // emplace keeps the first label.
        const auto [named, fresh] = rows_of_names.emplace(section.name, row.label);
        if (!fresh) {
          problem(column_of_[SECTION], in_quotes(section.name) + " names " + named->second +
                                           " too: each section needs a name of its own");
        } else {
          route.sections.push_back(std::move(section));
        }
      }
    }
    // A row that failed is missing from the sections, so the route is handed over only if no row
    // failed.
    if (errors_.empty()) read.route = std::move(route);
    read.errors = std::move(errors_);
  }

 private:
  // "route.csv row 4, column 3 (length)".
  std::string at(int column) const { return row_->label + ", " + column_words(column); }
  std::string column_words(int column) const {
    if (!numbered_) return name_of(column);
    return "column " + std::to_string(column + 1) + " (" + name_of(column) + ")";
  }
  // Looks up a header index, not a Column. An index of -1 would match the first column the header
  // lacks, so callers pass only columns they have found a cell in or that are required.
  std::string name_of(int column) const {
    for (int c = 0; c < COLUMN_COUNT; ++c)
      if (column_of_[c] == column) return route_columns()[c];
    return "";
  }
  void problem(int column, const std::string& what) { errors_.push_back(at(column) + ": " + what); }

  // The cell of a known column, blanks around it aside; none when the row
  // does not reach a column the header has.
  std::optional<std::string> cell(Column c) const {
    const int column = column_of_[c];
    // A column the header lacks reads as an empty cell, so leaving out an optional column means
    // the same as leaving its cells empty.
    if (column < 0) return std::string();
    if (static_cast<size_t>(column) >= row_->cells.size()) return std::nullopt;
    return std::string(without_blanks(row_->cells[column]));
  }
  // A required cell: empty when it is missing or empty (and said so).
  std::string required(Column c) {
    const std::optional<std::string> text = cell(c);
    if (!text) {
      // The row ends before this column, so the message speaks of the row instead of quoting a
      // cell: "route.csv row 4 has no column 3 (length)".
      errors_.push_back(row_->label + " has no " + column_words(column_of_[c]));
      return "";
    }
    if (text->empty()) problem(column_of_[c], "the value is empty");
    return *text;
  }

  bool read_section(size_t index, RouteSection& section) {
    // Success is judged by whether the error count grew, as the helpers below report through
    // errors_ and return nothing.
    const size_t errors_before = errors_.size();
    section.name = required(SECTION);
    const std::string line_cell = required(LINE);
    const std::string length_cell = required(LENGTH);
    if (!line_cell.empty()) {
      section.line_file = route_relative_path(source_.folder, line_cell);
      std::string why;
      std::optional<LineData> line = line_of(index, section.line_file, why);
      if (!line) {
        problem(column_of_[LINE], why);
      } else {
        section.line = std::move(*line);
      }
    }
    if (!length_cell.empty()) {
      std::string why;
      // Kept as a whole number of millionths, so 148.6 becomes 148600000 and no rounding enters
      // when lengths are added. Text that parses can still be 0, hence the separate check below.
      const std::optional<WideWhole> length =
          exact_decimal(length_cell, LENGTH_DECIMALS, LENGTH_DIGITS, why);
      if (!length) {
        problem(column_of_[LENGTH], why);
      } else if (*length <= 0) {
        problem(column_of_[LENGTH], in_quotes(length_cell) + " is not a length above 0");
      } else {
        section.length = *length;
      }
    }
    // False after a bad name or length as well as a bad line. The overrides are then still
    // checked, so their problems show in the same run, but not applied, since section.line may
    // hold no file's data.
    const bool line_read = errors_.size() == errors_before;
    read_lightning(section, line_read);
    read_measured(index, section, line_read);
    return errors_.size() == errors_before;
  }

  // A reader supplied by the source is called for every row with its index and is not cached.
  // Otherwise a path is read at the first row naming it; a failure is cached too, so every row
  // naming that file reports it. The line is returned as a copy, which keeps one section's
  // overrides out of the others.
  std::optional<LineData> line_of(size_t index, const std::string& path, std::string& why) {
    if (source_.line) return source_.line(index, path, why);
    auto [cached, fresh] = lines_.try_emplace(path);
    if (fresh) cached->second.line = read_study_line(path, cached->second.error);
    why = cached->second.error;
    return cached->second.line;
  }

  void read_lightning(RouteSection& section, bool apply) {
    struct Given {
      Column column;
      LightningSource source;
      const char* what;
    };
    // The order decides which cell is blamed when two are filled: with thunder_days 40 and
    // flash_density 2.5, the problem is put on flash_density and names thunder_days, and neither
    // is applied.
    static const Given GIVEN[] = {
        {THUNDER_DAYS, LightningSource::thunder_days, "a thunder-day level"},
        {FLASH_DENSITY, LightningSource::flash_density, "a flash density"},
        {THUNDER_HOURS, LightningSource::thunder_hours, "a thunder-hour level"},
    };
    const Given* chosen = nullptr;
    for (const Given& given : GIVEN) {
      const std::optional<std::string> text = cell(given.column);
      if (!text || text->empty()) continue;
      if (chosen != nullptr) {
        problem(column_of_[given.column],
                "the lightning level is given by " + name_of(column_of_[chosen->column]) +
                    " too: give one of thunder_days, flash_density and thunder_hours");
        return;
      }
      chosen = &given;
    }
    // No level given: the file's own stays, and section.lightning keeps its default, line_file.
    if (chosen == nullptr) return;
    std::string why;
    const std::optional<Single> value = positive_level(*cell(chosen->column), chosen->what, why);
    if (!value) {
      problem(column_of_[chosen->column], why);
      return;
    }
    section.lightning = chosen->source;
    section.lightning_given = *value;
    // The conversions below are skipped with it, so a failure in one of them is reported only once
    // the row's required cells are sound.
    if (!apply) return;
    try {
      switch (chosen->source) {
        case LightningSource::thunder_days:
          section.line.thunder_days = *value;
          break;
        case LightningSource::flash_density:
          // The line data takes its level as thunder days, so a density is converted here;
          // section_flash_density later goes the other way from that stored level.
          section.line.thunder_days =
              thunder_days_from_flash_density(*value, entry_step::thunder_days_from_flash_density);
          break;
        case LightningSource::thunder_hours:
          // As entry screen 1 takes a thunder-day level of 0 and these hours.
          section.line.thunder_hours = *value;
          section.line.thunder_days = entered_thunder_days(0, *value);
          break;
        case LightningSource::line_file:
          break;
      }
    } catch (const RunTimeError& e) {
      // A level that is a sound number can still fail in the conversion; it becomes a problem of
      // its cell and the reading goes on.
      problem(column_of_[chosen->column], run_time_error_text(e));
    }
  }

  void read_measured(size_t index, RouteSection& section, bool apply) {
    const std::string file = cell(MEASURED).value_or("");
    MeasuredColumns columns;
    columns.footing = cell(MEASURED_COLUMN).value_or("");
    columns.id = cell(MEASURED_ID_COLUMN).value_or("");
    columns.footing_option = "measured_column";
    columns.id_option = "measured_id_column";
    if (file.empty()) {
      // Without a measured file these names would have no effect, so they are refused rather than
      // dropped silently.
      for (Column c : {MEASURED_COLUMN, MEASURED_ID_COLUMN})
        if (!cell(c).value_or("").empty())
          problem(column_of_[c], "names a column of no measured file (the measured cell is empty)");
      return;
    }
    section.measured = true;
    section.measured_file = route_relative_path(source_.folder, file);
    std::string why;
    if (source_.measured) {
      if (!source_.measured(index, section.measured_file, columns, section.measured_footings,
                            why)) {
        problem(column_of_[MEASURED], why);
        return;
      }
    } else {
      try {
        MeasuredFile measured(section.measured_file);
        if (!read_measured_footings(measured, section.measured_file, columns,
                                    section.measured_footings, why)) {
          problem(column_of_[MEASURED], why);
          return;
        }
      } catch (const std::runtime_error& e) {
        // An exception from opening or reading the file becomes a problem of this cell, so the
        // remaining rows are still read.
        problem(column_of_[MEASURED], e.what());
        return;
      }
    }
    section.worst_first = worst_first(section.measured_footings.towers);
    if (!apply) return;
    // The distribution is given the footings in descending order, as worst_first leaves them, and
    // its result replaces the footing that came with the line data file.
    std::vector<Single> highest_first;
    highest_first.reserve(section.worst_first.size());
    for (const MeasuredTower& tower : section.worst_first) highest_first.push_back(tower.ohms);
    section.line = with_footing(section.line, footing_distribution(highest_first));
  }

  struct LineRead {
    std::optional<LineData> line;
    std::string error;
  };

  const RouteSource& source_;
  const std::vector<int>& column_of_;
  bool numbered_;
  const RouteTableRow* row_ = nullptr;
  std::vector<std::string> errors_;
  std::map<std::string, LineRead> lines_;  // each line data file read once
};

}  // namespace

// The match is exact: "KM" or "km " gives none.
std::optional<LengthUnit> parse_length_unit(std::string_view name) {
  if (name == "km") return LengthUnit::km;
  if (name == "mi") return LengthUnit::mi;
  return std::nullopt;
}

std::string length_unit_name(LengthUnit unit) {
  return unit == LengthUnit::km ? "km" : "mi";
}

std::string lightning_source_name(LightningSource source) {
  switch (source) {
    case LightningSource::thunder_days:
      return "thunder_days";
    case LightningSource::flash_density:
      return "flash_density";
    case LightningSource::thunder_hours:
      return "thunder_hours";
    case LightningSource::line_file:
      break;
  }
  return "line file";
}

const std::vector<std::string>& route_columns() {
  static const std::vector<std::string> columns = {
      "section",       "line",     "length",          "thunder_days",      "flash_density",
      "thunder_hours", "measured", "measured_column", "measured_id_column"};
  return columns;
}

std::string route_relative_path(const std::string& folder, const std::string& path) {
  // An empty path stays empty instead of turning into the folder itself. With folder "data",
  // "lines/a.dat" becomes "data/lines/a.dat".
  if (folder.empty() || folder == "." || path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(folder) / path).string();
}

std::string route_folder(const std::string& route_file) {
  // A bare "route.csv" gives an empty folder, which route_relative_path takes as leaving paths
  // unchanged.
  return std::filesystem::path(route_file).parent_path().string();
}

std::optional<Single> section_flash_density(const RouteSection& section) {
  try {
    // Computed from the level after overrides, so for a section given a flash density this is the
    // value converted to thunder days and back, not lightning_given.
    return flash_density_from_thunder_days(section.line.thunder_days,
                                           shielding_step::ground_flash_density);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

RouteRead read_route_sections(const RouteTable& table, const RouteSource& source) {
  RouteRead read;
  const std::vector<std::string>& names = route_columns();
  std::vector<int> column_of(COLUMN_COUNT, -1);
  const std::string& header_at = table.header_label;
  std::vector<bool> unnamed(table.header.size(), false);
  for (size_t i = 0; i < table.header.size(); ++i) {
    const std::string name(without_blanks(table.header[i]));
    const std::string at =
        header_at + (table.numbered_columns ? ", column " + std::to_string(i + 1) : "");
    if (name.empty()) {
      unnamed[i] = true;
      continue;
    }
    const auto known = std::find(names.begin(), names.end(), name);
    if (known == names.end()) {
      read.errors.push_back(at + ": no column of a route is named " + in_quotes(name) +
                            did_you_mean(name, names) + " (the columns are " +
                            [&] {
                              std::string list;
                              for (const std::string& n : names)
                                list += (list.empty() ? "" : ", ") + n;
                              return list;
                            }() +
                            ")");
      continue;
    }
    int& column = column_of[static_cast<size_t>(known - names.begin())];
    // The first column of a name keeps it. With "length" in columns 3 and 5, the problem is put on
    // column 5 and says it is column 3 too.
    if (column >= 0) {
      read.errors.push_back(at + ": " + in_quotes(name) + " is column " +
                            std::to_string(column + 1) + " too");
      continue;
    }
    column = static_cast<int>(i);
  }
  for (int c = 0; c < REQUIRED_COLUMNS; ++c)
    if (column_of[c] < 0)
      read.errors.push_back(header_at + ": the header has no column " + in_quotes(names[c]) +
                            " (a route needs section, line and length)");
  // Without a sound header the cells cannot be assigned to columns, so no row is looked at.
  if (!read.errors.empty()) return read;
  // A cell beyond the header's columns, or under a column without a name,
  // belongs to nothing: it is refused unless it is empty.
  for (const RouteTableRow& row : table.rows) {
    for (size_t i = 0; i < row.cells.size(); ++i) {
      // With three named columns and a row of five cells, the fourth and fifth are refused unless
      // blank.
      if ((i < unnamed.size() && !unnamed[i]) || without_blanks(row.cells[i]).empty()) continue;
      read.errors.push_back(row.label + ", column " + std::to_string(i + 1) + ": " +
                            in_quotes(std::string(without_blanks(row.cells[i]))) +
                            " stands in a column the header does not name");
    }
  }
  // Run even when stray cells were found, so both kinds of problem come out together, the stray
  // cells first.
  SectionReader sections(source, column_of, table.numbered_columns);
  RouteRead rows;
  sections.read(table, rows);
  read.errors.insert(read.errors.end(), rows.errors.begin(), rows.errors.end());
  if (read.errors.empty()) read.route = std::move(rows.route);
  return read;
}

}  // namespace taven::study
