// The conductor location display: cells of the examples, drawing order, and
// conductors beyond the screen.
#include <gtest/gtest.h>

#include "program/line_entry/conductor_cell.h"
#include "program/line_entry/entry_fixtures.h"
#include "program/line_entry/entry_screens.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::base_case;
using testing::ScriptedProgram;

// The display on a line, captured at its key wait.
struct Display {
  explicit Display(const LineData& line) {
    p.state.line = line;
    EXPECT_FALSE(p.run(show_conductor_locations));
    EXPECT_EQ(p.device.key_waits(), 1);
  }
  ScriptedProgram p;
};

TEST(ConductorCell, MetricAndEnglishScales) {
  const struct {
    Single unit_system, x, height;
    ScreenCell cell;
  } cases[] = {
      {2, -3, 40, {10, 36}},        // S1 of the base case
      {2, 5, 35, {11, 44}},         // 23 - 11.67 = 11.33
      {2, 0, 34.5f, {12, 39}},      // 23 - 11.5: a tie goes to the even row
      {2, 0, 37.5f, {10, 39}},      // 23 - 12.5
      {2, -0.5f, 0, {23, 38}},      // 38.5: the tie to even again
      {1, 32.8f, 98.4f, {13, 49}},  // 10 m out, 30 m high
      {1, -32.8f, 0, {23, 29}},    {2, 1e30f, -1e30f, {10000, 10000}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(conductor_cell(c.unit_system, c.x, c.height), c.cell) << c.x << " " << c.height;
  }
  EXPECT_FALSE(conductor_cell(0, 0, 0));
  EXPECT_FALSE(conductor_cell(1.5f, 0, 0));
}

TEST(ConductorLocations, BaseCaseExample) {
  Display d(base_case());
  const ScriptedProgram& p = d.p;
  EXPECT_EQ(p.at(10, 36, 2), "S1");
  EXPECT_EQ(p.at(10, 42, 2), "S2");
  EXPECT_EQ(p.at(11, 34, 13), " 1    2    3 ");
  EXPECT_EQ(p.at(22, 1, 71),
            "       -30       -20       -10        0         10        20        30 ");
  EXPECT_EQ(p.at(23, 10, 37), "|         |         |         - 0  m ");
  EXPECT_EQ(p.at(2, 5, 63), "Note the OUTER-MOST INDEX Values Near OHGW locations S1 and S2.");
  EXPECT_EQ(p.at(3, 5, 24), "Hit Any Key to Continue.");
}

TEST(ConductorLocations, EnglishExample) {
  LineData line = base_case();
  line.unit_system = 1;
  line.shield_wire_count = 0;
  line.phase_count = 1;
  line.phase_x[1] = 32.8f;
  line.phase_height[1] = 98.4f;
  Display d(line);
  EXPECT_EQ(d.p.at(13, 49, 3), " 1 ");
  // Without shield wires only the phase numbers are drawn.
  for (int r = 4; r <= 24; ++r) EXPECT_EQ(d.p.row(r).find('S'), std::string::npos) << r;
}

TEST(ConductorLocations, LaterPrintsOverwriteEarlierOnes) {
  LineData line = base_case();
  // Phase 1 on shield wire 1, phase 3 on phase 2; phase 2 crosses the axis.
  line.phase_x[1] = -3;
  line.phase_height[1] = 40;
  line.phase_x[2] = 0;
  line.phase_height[2] = 30;
  line.phase_x[3] = 0;
  line.phase_height[3] = 30;
  Display d(line);
  EXPECT_EQ(d.p.at(10, 35, 4), "  1 ");  // S1 hidden by the phase and its blanks
  EXPECT_EQ(d.p.at(10, 42, 2), "S2");
  EXPECT_EQ(d.p.at(13, 39, 6), " 3 30 ");  // over the "-" of the 30 m mark

  // Two-digit phase numbers take two columns.
  line.phase_count = 12;
  for (int i = 1; i <= 12; ++i) {
    line.phase_x[i] = -20;
    line.phase_height[i] = 30;
  }
  Display twelve(line);
  EXPECT_EQ(twelve.p.at(13, 19, 4), " 12 ");
}

TEST(ConductorLocations, ConductorsBeyondTheScreenAreDrawnAtTheBorder) {
  const struct {
    const char* name;
    Single x, height;
    int row, col;          // where the label's text starts
    const char* expected;  // what stands there
  } cases[] = {
      {"digit in column 80 itself", 40, 0, 23, 79, " 1"},
      {"column 80 on the last scrolling row", 40, -3, 24, 79, " 1"},
      {"right of the screen", 100, 30, 13, 79, " 1"},
      {"digit in column 1 itself", -39, 30, 13, 1, "1 "},
      {"left of the screen", -1e30f, 30, 13, 1, "1 "},
      {"above the screen", 0, 500, 1, 39, " 1 "},
      {"below ground", 0, -1e30f, 25, 39, " 1 "},
  };
  for (const auto& c : cases) {
    LineData line = base_case();
    line.phase_count = 1;
    line.phase_x[1] = c.x;
    line.phase_height[1] = c.height;
    line.shield_wire_x[1] = c.x;  // the shield wire 10 m higher
    line.shield_wire_height[1] = c.height + 10;
    line.shield_wire_count = 1;
    Display d(line);
    EXPECT_EQ(d.p.at(c.row, c.col, static_cast<int>(std::string(c.expected).size())), c.expected)
        << c.name;
    // Nothing wrapped or scrolled: the axis labels are still on row 22.
    EXPECT_EQ(d.p.at(22, 8, 3), "-30") << c.name;
    EXPECT_EQ(d.p.at(6, 40, 5), "- 50 ") << c.name;
  }
  LineData line = base_case();
  line.shield_wire_count = 1;
  line.shield_wire_x[1] = 1e30f;
  line.shield_wire_height[1] = 1e30f;
  Display far(line);
  EXPECT_EQ(far.p.at(1, 79, 2), "S1");
}

}  // namespace
}  // namespace taven
