// A route's figures: each section's are those of `run` on a line data file
// with its overrides (written here by the test's own hand), the route's are
// the sums of the figures the rows print, exactly, and a section that fails
// is a failed row that the sums leave out.
#include "study/route/route_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "files/line_data_file.h"
#include "linedata/entry_rules.h"
#include "study/route/route_output.h"
#include "tests/study/route/route_test_files.h"

namespace taven::study {
namespace {

using testing::RouteFolder;

const char* const TOWERS = "tower,ohm\nT1,35\nT2,220\nT3,61.5\nT4,12\nT5,90\nT6,44\nT7,18.5\n";

const char* const ROUTE =
    "section,line,length,thunder_days,flash_density,thunder_hours,measured,measured_column\n"
    "Plain,BASE.DAT,30.9,,,,,\n"
    "Days,BASE.DAT,12.5,55,,,,\n"
    "Density,BASE.DAT,8.125,,6.2,,,\n"
    "Hours,BASE.DAT,0.75,,,30,,\n"
    "Measured,BASE.DAT,21.6,,1.691794,,towers.csv,ohm\n";

// The line of a section as an engineer would make it by hand from BASE.DAT.
LineData by_hand(const std::string& base, const std::string& section) {
  LineData line = read_study_file(base);
  if (section == "Days") line.thunder_days = *entered_number("55");
  if (section == "Density")
    line.thunder_days = static_cast<Single>(powl(*entered_number("6.2") / 0.04L, 0.8L));
  if (section == "Hours") line.thunder_days = entered_thunder_days(0, *entered_number("30"));
  if (section == "Measured") {
    line.thunder_days = 20;  // 0.04 x 20^1.25 = 1.691794
    std::vector<Single> ohms = {35, 220, 61.5f, 12, 90, 44, 18.5f};
    std::sort(ohms.rbegin(), ohms.rend());
    for (int k = 1; k <= FOOTING_VALUES; ++k)
      line.footing_percentile[k] = ohms[(k * ohms.size() + 9) / 10 - 1];
  }
  return line;
}

TEST(RouteFigures, EachSectionIsTheRunOfItsLineDataFileWithItsOverrides) {
  RouteFolder folder;
  folder.write("towers.csv", TOWERS);
  const Route route = folder.route(ROUTE);
  const std::vector<StudyRow> rows = compute_route(route, StudyOptions{}, 3);
  ASSERT_EQ(rows.size(), route.sections.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string name = route.sections[i].name;
    const std::string written = folder.file(name + ".DAT");
    write_line_data_file(written, by_hand(folder.file("BASE.DAT"), name));
    const StudyRow run =
        study_line(written, read_study_file(written), StudyOptions{}, std::nullopt);
    ASSERT_TRUE(rows[i].ok) << rows[i].error;
    const auto route_rates = named_rates(rows[i]);
    const auto run_rates = named_rates(run);
    for (size_t r = 0; r < route_rates.size(); ++r)
      EXPECT_EQ(route_rates[r].value, run_rates[r].value) << name << " " << route_rates[r].name;
  }
  // The measured towers are the footing command's; 20 days give back the
  // density given.
  EXPECT_EQ(route.sections[4].line.thunder_days, 20.0f);
}

// A decimal text as a whole number of 10^-decimals (the test's own reading).
WideWhole units(const std::string& text, int decimals) {
  const size_t point = text.find('.');
  std::string digits =
      point == std::string::npos ? text : text.substr(0, point) + text.substr(point + 1);
  int given = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  for (; given < decimals; ++given) digits += '0';
  WideWhole value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cells_in(line);
    for (std::string cell; std::getline(cells_in, cell, ',');) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

// The route's row from the CSV's section rows by the docs' definition: the
// sum of the printed flashovers a year; each rate the sum of the printed
// rates times the lengths over the length, rounded half up once.
void expect_route_row_from_section_rows(const std::string& csv, const char* rate_for_flashovers) {
  const auto rows = csv_rows(csv);
  const auto& head = rows.front();
  const auto column = [&](const std::string& name) {
    return static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  const auto& route = rows.back();
  ASSERT_EQ(route[column("kind")], "route");
  WideWhole length = 0;
  const char* flashovers[] = {"flashovers_backflash", "flashovers_shielding", "flashovers_total"};
  const char* kinds[] = {"backflash_", "shielding_", "total_"};
  WideWhole sums[3] = {0, 0, 0};
  const char* rates[] = {"backflash_km", "backflash_mi", "shielding_km",
                         "shielding_mi", "total_km",     "total_mi"};
  WideWhole weighted[6] = {0, 0, 0, 0, 0, 0};
  for (size_t r = 1; r + 1 < rows.size(); ++r) {
    const auto& row = rows[r];
    const WideWhole l = units(row[column("length")], 6);
    length += l;
    for (int k = 0; k < 3; ++k) {
      const WideWhole f = units(row[column(flashovers[k])], 4);
      sums[k] += f;
      // rate x length / 100, rounded half up, in ten-thousandths.
      const WideWhole rate = units(row[column(std::string(kinds[k]) + rate_for_flashovers)], 3);
      EXPECT_EQ(f, (2 * rate * l + 10000000) / 20000000) << row[column("section")];
    }
    for (int k = 0; k < 6; ++k) weighted[k] += units(row[column(rates[k])], 3) * l;
  }
  EXPECT_EQ(units(route[column("length")], 6), length);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(units(route[column(flashovers[k])], 4), sums[k]) << flashovers[k];
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(units(route[column(rates[k])], 3), (2 * weighted[k] + length) / (2 * length))
        << rates[k];
}

TEST(RouteFigures, TheRouteIsTheSumOfThePrintedFiguresOfItsRows) {
  RouteFolder folder;
  folder.write("towers.csv", TOWERS);
  for (const LengthUnit unit : {LengthUnit::km, LengthUnit::mi}) {
    const Route route = folder.route(ROUTE, unit);
    const RouteFigures figures = add_up_route(route, compute_route(route, StudyOptions{}, 2));
    expect_route_row_from_section_rows(route_csv(route, figures),
                                       unit == LengthUnit::km ? "km" : "mi");
    // The shares: each section's total over the route's, to a tenth of a percent.
    WideWhole shares = 0;
    for (const SectionFigures& s : figures.sections) {
      EXPECT_EQ(s.share, (2000 * s.flashovers[2] + figures.route.flashovers[2]) /
                             (2 * figures.route.flashovers[2]));
      shares += s.share;
    }
    EXPECT_NEAR(static_cast<double>(shares), 1000, 3);
  }
  // The sample route of examples/ too.
  const RouteRead sample =
      read_route_file(std::string(TAVEN_EXAMPLES_DIR) + "/route.csv", LengthUnit::km);
  ASSERT_TRUE(sample.route.has_value());
  const RouteFigures figures =
      add_up_route(*sample.route, compute_route(*sample.route, StudyOptions{}, 4));
  expect_route_row_from_section_rows(route_csv(*sample.route, figures), "km");
}

TEST(RouteFigures, ASectionThatFailsIsAFailedRowLeftOutOfTheSums) {
  RouteFolder folder;
  LineData bad = read_study_file(folder.file("BASE.DAT"));
  for (int k = 1; k <= FOOTING_VALUES; ++k) bad.footing_percentile[k] = 0;
  write_line_data_file(folder.file("ZERO.DAT"), bad);
  const Route route =
      folder.route("section,line,length\nA,BASE.DAT,10\nZero footing,ZERO.DAT,5\nB,BASE.DAT,2\n");
  const RouteFigures figures = add_up_route(route, compute_route(route, StudyOptions{}, 2));
  EXPECT_FALSE(figures.sections[1].row.ok);
  EXPECT_EQ(figures.sections[1].row.error.rfind(
                folder.file("route.csv") + " row 3 (Zero footing): " + folder.file("ZERO.DAT") +
                    ": ERROR IN LINE",
                0),
            0u)
      << figures.sections[1].row.error;
  EXPECT_EQ(figures.sections[1].rank, 0u);
  EXPECT_EQ(figures.route.computed, 2u);
  EXPECT_EQ(static_cast<long>(figures.route.length), 17000000);
  EXPECT_EQ(static_cast<long>(figures.route.computed_length), 12000000);
  EXPECT_EQ(figures.route.flashovers[2],
            figures.sections[0].flashovers[2] + figures.sections[2].flashovers[2]);
  EXPECT_EQ(figures.ranking, (std::vector<size_t>{0, 2}));
}

}  // namespace
}  // namespace taven::study
