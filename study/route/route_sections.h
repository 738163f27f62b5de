// The sections of a route, read from its table: each section's name, its
// line data file, its length, and what overrides the file for it (the
// lightning level as thunder days, a ground flash density or thunder hours;
// the footing from the measured towers of the section). Every cell is
// checked before anything is computed, and every bad one is named by its
// row and column.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "linedata/line_data.h"
#include "study/footing/measured_footings.h"
#include "study/route/exact_decimal.h"
#include "study/route/route_table.h"

namespace taven::study {

enum class LengthUnit { km, mi };

std::optional<LengthUnit> parse_length_unit(std::string_view name);
// "km" or "mi".
std::string length_unit_name(LengthUnit unit);

// Where a section's lightning level comes from.
enum class LightningSource { line_file, thunder_days, flash_density, thunder_hours };

// The name of its column ("thunder_days", ...), "line file" for the file's own.
std::string lightning_source_name(LightningSource source);

struct RouteSection {
  size_t row = 0;     // its row of the route file (the header is row 1)
  std::string label;  // how messages name the row: "route.csv row 4"
  std::string name;
  std::string line_file;  // the line data file as opened: relative to the route file's folder
  LineData line;          // as computed: the file with the section's overrides
  WideWhole length = 0;   // millionths of the route's length unit
  LightningSource lightning = LightningSource::line_file;
  Single lightning_given = 0;  // the level, density or hours given, as stored
  bool measured = false;       // the footing comes from the measured towers
  std::string measured_file;   // as opened
  MeasuredFootings measured_footings;
  std::vector<MeasuredTower> worst_first;  // the measured towers, the highest footing first
};

struct Route {
  std::string file;  // as messages name it
  LengthUnit unit = LengthUnit::km;
  std::vector<RouteSection> sections;
};

// A section's line from the path its `line` cell gives (relative paths
// already joined to the route's folder): none, with why in `error`, when
// it cannot be had. `index` counts the table's rows from 0.
using SectionLineReader = std::function<std::optional<LineData>(
    size_t index, const std::string& path, std::string& error)>;

// A section's measured towers from the path its `measured` cell gives and
// the columns of its row: false, with why in `error`, when they cannot be
// had. `index` counts the table's rows from 0.
using SectionMeasuredReader =
    std::function<bool(size_t index, const std::string& path, const MeasuredColumns& columns,
                       MeasuredFootings& measured, std::string& error)>;

struct RouteSource {
  std::string name;    // the route file as messages name it
  std::string folder;  // the folder its relative paths are relative to; empty: as given
  LengthUnit unit = LengthUnit::km;
  SectionLineReader line;          // empty: the line data file read as taven-study reads one
  SectionMeasuredReader measured;  // empty: the measured file read by its path
};

struct RouteRead {
  std::optional<Route> route;       // when every cell was sound
  std::vector<std::string> errors;  // otherwise each problem, naming its row and column
};

RouteRead read_route_sections(const RouteTable& table, const RouteSource& source);

// The route file's columns, the required ones first.
const std::vector<std::string>& route_columns();

// A path of a cell as it is opened: relative ones joined to the folder.
std::string route_relative_path(const std::string& folder, const std::string& path);

// The folder a route file's relative paths are relative to: its own.
std::string route_folder(const std::string& route_file);

// The ground flash density the calculation takes from the section's
// thunder-day level (flashes per km² and year); none when it gives none.
std::optional<Single> section_flash_density(const RouteSection& section);

}  // namespace taven::study
