// The sections of a route file: the overrides stored as the entry screens
// store them, the measured footing by the footing command's rule, paths
// relative to the route file, and every bad cell named by its row and
// column before anything is computed.
#include "study/route/route_sections.h"

#include <gtest/gtest.h>

#include "linedata/entry_rules.h"
#include "linedata/thunder_days.h"
#include "study/footing/csv_records.h"
#include "study/footing/footing_distribution.h"
#include "tests/study/route/route_test_files.h"

namespace taven::study {
namespace {

using testing::RouteFolder;

// One section per kind of override, all on the same BASE.DAT, so a difference between two sections
// can only come from the route's cells. The input also varies its form on purpose: CRLF line ends,
// a quoted number and an exponent.
TEST(RouteSections, TheOverridesAreStoredAsTheEntryScreensStoreThem) {
  RouteFolder folder;
  folder.write("towers.csv", "id,ohm\nA1,30\nA2,\"120.5\"\nA3,7\n");
  const Route route = folder.route(
      "section,line,length,thunder_days,flash_density,thunder_hours,measured,measured_column,"
      "measured_id_column\r\n"
      "Plain,BASE.DAT,30.9,,,,,,\r\n"
      "Days,BASE.DAT,1.25e1,55,,,,,\r\n"
      "Density,BASE.DAT,8,,2.5,,,,\r\n"
      "Hours,BASE.DAT,12.3,,,30,,,\r\n"
      "Measured,BASE.DAT,0.5,,,,towers.csv,ohm,id\r\n");
  // Asserted, since the checks below index s up to 4.
  ASSERT_EQ(route.sections.size(), 5u);
  const auto& s = route.sections;
  EXPECT_EQ(s[0].line_file, folder.file("BASE.DAT"));
  // Rows count from 1 with the header as row 1, so the first section is row 2.
  EXPECT_EQ(s[0].row, 2u);
  EXPECT_EQ(s[0].line.thunder_days, 40.0f);
  EXPECT_EQ(s[0].lightning, LightningSource::line_file);
  // Lengths are held as whole millionths, which keeps decimal texts exact: 30.9 is 30900000, and
  // 1.25e1 below is 12500000, the same as 12.5 would give.
  EXPECT_EQ(static_cast<long>(s[0].length), 30900000);
  EXPECT_EQ(static_cast<long>(s[1].length), 12500000);
  EXPECT_EQ(s[1].line.thunder_days, 55.0f);
  EXPECT_EQ(s[2].line.thunder_days, thunder_days_from_flash_density(2.5f, 1));
  // The density as given is kept beside the thunder days derived from it; only the latter go into
  // the line.
  EXPECT_EQ(s[2].lightning_given, 2.5f);
  // As entry screen 1 with a thunder-day level of 0 and 30 hours.
  EXPECT_EQ(s[3].line.thunder_days, entered_thunder_days(0, 30.0f));
  // The hours are stored in the line as well as the days derived from them, unlike the density,
  // which is checked in the section.
  EXPECT_EQ(s[3].line.thunder_hours, 30.0f);
  // Three towers: 120.5, 30, 7 ohm, the ranks ceil(3k / 10).
  const FootingDistribution footing = footing_of(s[4].line);
  // Index 0 is a filler, as the percentiles count from 1. By the rank rule k = 1 to 3 gives rank 1
  // (120.5), 4 to 6 rank 2 (30) and 7 to 10 rank 3 (7); for k = 4, 12 / 10 rounds up to 2.
  const Single expected[] = {0, 120.5f, 120.5f, 120.5f, 30, 30, 30, 7, 7, 7, 7};
  for (int k = 1; k <= FOOTING_VALUES; ++k) EXPECT_EQ(footing[k], expected[k]) << k;
  // A2 is second in the file but has the highest resistance, so it leads worst_first, with its id
  // taken from the column named by measured_id_column.
  EXPECT_EQ(s[4].worst_first.front().id, "A2");
  EXPECT_EQ(s[4].measured_file, folder.file("towers.csv"));
  // Everything else as the file holds it.
  EXPECT_EQ(s[4].line.thunder_days, 40.0f);
  EXPECT_EQ(s[4].line.tower_height, s[0].line.tower_height);
}

// Each case is a whole route file with one fault and the start of the message it must give. Faults
// inside a measured file carry two places: the route's cell first, then the row and column in the
// measured file.
TEST(RouteSections, EveryBadCellIsNamedByItsRowAndColumn) {
  RouteFolder folder;
  folder.write("bad.csv", "tower,footing_ohm\nT1,12\nT2,n/a\n");
  folder.write("NOTALINE.DAT", "this is no line data file\n");
  struct Case {
    std::string route;
    std::string error;  // after the route file's name
  };
  // The column numbers in the messages follow this order: line is 2, length 3, flash_density 4,
  // thunder_days 5 and measured 6. Cases that need another column bring their own header.
  const std::string header = "section,line,length,flash_density,thunder_days,measured\n";
  // The cases go from the header through single cells to the file as a whole. Note that 1e39 is a
  // readable number and is refused only for its size, and that a level given twice is reported at
  // the first of its two columns, flash_density.
  const Case cases[] = {
      {"section,line\nA,BASE.DAT\n",
       " row 1: the header has no column 'length' (a route needs section, line and length)"},
      {"section,line,length,flash_densty\nA,BASE.DAT,1,2\n",
       " row 1, column 4: no column of a route is named 'flash_densty'; did you mean "
       "'flash_density'?"},
      {"section,line,length,length\nA,BASE.DAT,1,2\n",
       " row 1, column 4: 'length' is column 3 too"},
      {header + "A,NOPE.DAT,1,,,\n",
       " row 2, column 2 (line): " + folder.file("NOPE.DAT") + ": no such file"},
      {header + "A,NOTALINE.DAT,1,,,\n",
       " row 2, column 2 (line): " + folder.file("NOTALINE.DAT") + ": ERROR IN LINE"},
      {header + "A,.,1,,,\n",
       " row 2, column 2 (line): " + folder.file(".") + ": is a folder, not a line data file"},
      {header + "A,BASE.DAT,-5,,,\n", " row 2, column 3 (length): '-5' is not a length above 0"},
      {header + "A,BASE.DAT,0,,,\n", " row 2, column 3 (length): '0' is not a length above 0"},
      {header + "A,BASE.DAT,12 km,,,\n", " row 2, column 3 (length): '12 km' is not a number"},
      {header + "A,BASE.DAT,1,0,,\n",
       " row 2, column 4 (flash_density): '0' is not a flash density above 0"},
      {header + "A,BASE.DAT,1,-1,,\n",
       " row 2, column 4 (flash_density): '-1' is not a flash density above 0"},
      {header + "A,BASE.DAT,1,1e39,,\n",
       " row 2, column 4 (flash_density): '1e39' does not fit a line data file's number"},
      {header + "A,BASE.DAT,1,2,30,\n",
       " row 2, column 4 (flash_density): the lightning level is given by thunder_days too"},
      {header + "A,BASE.DAT,1,,0,\n",
       " row 2, column 5 (thunder_days): '0' is not a thunder-day level above 0"},
      {"section,line,length,measured,measured_column\nA,BASE.DAT,1,bad.csv,footing_ohm\n",
       " row 2, column 4 (measured): " + folder.file("bad.csv") +
           " row 3, column 2 (footing_ohm): 'n/a' is not a number"},
      {header + "A,BASE.DAT,1,,,none.csv\n",
       " row 2, column 6 (measured): cannot open " + folder.file("none.csv")},
      {"section,line,length,measured_column\nA,BASE.DAT,1,ohm\n",
       " row 2, column 4 (measured_column): names a column of no measured file"},
      {"section,line,length,measured,measured_column\nA,BASE.DAT,1,bad.csv,ohms\n",
       " row 2, column 4 (measured): " + folder.file("bad.csv") +
           " row 1: the header has no column 'ohms' (measured_column)"},
      {header + "A,BASE.DAT,1,,,\nA,BASE.DAT,2,,,\n", " row 3, column 1 (section): 'A' names "},
      {header + ",BASE.DAT,1,,,\n", " row 2, column 1 (section): the value is empty"},
      {header + "A,BASE.DAT\n", " row 2 has no column 3 (length)"},
      {"section,line,length,\nA,BASE.DAT,1,x\n",
       " row 2, column 4: 'x' stands in a column the header does not name"},
      {"section,line,length\n", " holds no section: only a header"},
      {"section,line,length\nA,BASE.DAT," + std::string(LONGEST_CSV_RECORD, '1'),
       " row 2 is longer than 1 MB: it is no route file of sections"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = folder.errors(c.route);
    // Asserted, because the failure message below reads errors.front().
    ASSERT_FALSE(errors.empty()) << c.route;
    const std::string expected = folder.file("route.csv") + c.error;
    bool found = false;
    // rfind from position 0 is a test for "starts with", so an expected text may stop early, as
    // "'A' names " does. Any of the errors may match, since one fault can lead to more than one
    // message.
    for (const std::string& error : errors) found = found || error.rfind(expected, 0) == 0;
    EXPECT_TRUE(found) << "route:\n"
                       << c.route << "expected: " << expected
                       << "\nfirst error: " << errors.front();
  }
  // Every bad cell of a file is named, not only the first.
  EXPECT_EQ(folder.errors(header + "A,BASE.DAT,-5,0,,\nB,NOPE.DAT,1,,,\n").size(), 3u);
}

TEST(RouteSections, PathsAreRelativeToTheRouteFile) {
  RouteFolder folder;
  std::filesystem::create_directory(folder.file("lines"));
  std::filesystem::copy_file(folder.file("BASE.DAT"), folder.file("lines/B.DAT"));
  // A is given relative to the route file's folder and B by its full path, which must come through
  // unchanged rather than be joined to that folder.
  const Route route =
      folder.route("section,line,length\nA,lines/B.DAT,1\nB," + folder.file("BASE.DAT") + ",2\n");
  ASSERT_EQ(route.sections.size(), 2u);
  EXPECT_EQ(route.sections[0].line_file, folder.file("lines/B.DAT"));
  EXPECT_EQ(route.sections[1].line_file, folder.file("BASE.DAT"));
  // An empty folder adds nothing in front of the path. Together with the next check, a route file
  // named without a folder leaves its line paths as written, to be found from the working
  // directory.
  EXPECT_EQ(route_relative_path("", "x/B.DAT"), "x/B.DAT");
  EXPECT_EQ(route_folder("route.csv"), "");
}

}  // namespace
}  // namespace taven::study
