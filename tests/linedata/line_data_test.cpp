/*
 * Checks the line data record with exact comparisons: the unit conversion there and back, what
 * loading the base case overwrites, and how a stored count becomes a number of table rows. The
 * conversion test starts from a base case whose counts are lowered, so that filled slots lie past
 * them, and compares the result with a copy taken before the call. The row counts are tried
 * without a record, on plain numbers.
 */
#include "linedata/line_data.h"

#include <gtest/gtest.h>

#include "linedata/table_bounds.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

LineData english_line() {
  LineData line;
  load_base_case(line, "English");
  // These settings must follow the load, which writes some of the same slots: it stores 3 in
  // shield_wire_x[2], so a 77 put there earlier would be lost.
  line.unit_system = 1;
  line.phase_count = 2;
  line.shield_wire_count = 1;
  line.phase_x[3] = 99;  // beyond the counts: untouched
  line.shield_wire_x[2] = 77;
  line.conductor_sag = 21.336f;
  line.shield_wire_sag = 13.716f;
  return line;
}

TEST(UnitConversion, FeetAndInchesToMetresAndMillimetresAndBack) {
  LineData line = english_line();
  const LineData before = line;
  to_metric_units(line);
  // The quotient is formed in long double and rounded once to single, since EXPECT_EQ allows no
  // difference in the last bit. A sag of 21.336 feet gives about 6.505 metres.
  auto metres = [](Single feet) {
    return static_cast<Single>(static_cast<long double>(feet) / 3.28L);
  };
  auto millimetres = [](Single inches) {
    return static_cast<Single>(static_cast<long double>(inches) * 25.4L);
  };
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(line.phase_x[i], metres(before.phase_x[i]));
    EXPECT_EQ(line.phase_height[i], metres(before.phase_height[i]));
    EXPECT_EQ(line.insulation_length[i], metres(before.insulation_length[i]));
    EXPECT_EQ(line.phase_voltage[i], before.phase_voltage[i]);
    EXPECT_EQ(line.phase_angle[i], before.phase_angle[i]);
  }
  EXPECT_EQ(line.phase_x[3], 99);
  EXPECT_EQ(line.phase_height[3], before.phase_height[3]);
  EXPECT_EQ(line.shield_wire_x[1], metres(before.shield_wire_x[1]));
  EXPECT_EQ(line.shield_wire_height[1], metres(before.shield_wire_height[1]));
  EXPECT_EQ(line.shield_wire_x[2], 77);
  EXPECT_EQ(line.subconductor_spacing, millimetres(457));
  EXPECT_EQ(line.conductor_diameter, millimetres(30));
  EXPECT_EQ(line.shield_wire_diameter, millimetres(14));
  for (Single LineData::*f :
       {&LineData::tower_height, &LineData::tower_base_diameter, &LineData::tower_mid_width,
        &LineData::mid_to_top, &LineData::tower_top_diameter, &LineData::span_length,
        &LineData::conductor_sag, &LineData::shield_wire_sag}) {
    EXPECT_EQ(line.*f, metres(before.*f));
  }
  // The unit system is among the fields left alone: it still reads 1 after the conversion to
  // metres.
  for (Single LineData::*f :
       {&LineData::unit_system, &LineData::phase_count, &LineData::shield_wire_count,
        &LineData::thunder_days, &LineData::thunder_hours, &LineData::exposed_count,
        &LineData::subconductor_count, &LineData::tower_type}) {
    EXPECT_EQ(line.*f, before.*f);
  }
  EXPECT_EQ(line.footing_percentile, before.footing_percentile);
  EXPECT_EQ(line.exposed_phase, before.exposed_phase);

  // The way back starts from the rounded metric singles, so the expected figures are built from
  // metres(40) and millimetres(30), not from 40 and 30 themselves.
  to_english_units(line);
  EXPECT_EQ(line.phase_x[3], 99);
  EXPECT_EQ(line.conductor_diameter,
            static_cast<Single>(static_cast<long double>(millimetres(30)) / 25.4L));
  EXPECT_EQ(line.tower_height, static_cast<Single>(static_cast<long double>(metres(40)) * 3.28L));
}

TEST(BaseCase, WritesOnlyItsOwnFields) {
  LineData line;
  // Set before the load, so that a load which cleared the whole record would show.
  line.thunder_hours = 50;
  line.phase_x[4] = 12;
  line.exposed_phase[3] = 2;
  load_base_case(line, "TAVEN 1.7 Base Case");
  EXPECT_EQ(line.line_name, "TAVEN 1.7 Base Case");
  EXPECT_EQ(line.thunder_hours, 50);
  EXPECT_EQ(line.phase_x[4], 12);
  EXPECT_EQ(line.exposed_phase[3], 2);
  EXPECT_EQ(line.phase_x[1], -5);
  EXPECT_EQ(line.phase_angle[3], 240);
  EXPECT_EQ(line.shield_wire_x[2], 3);
  EXPECT_EQ(line.footing_percentile[1], 100);
  EXPECT_EQ(line.footing_percentile[10], 10);
  EXPECT_EQ(line.phase_x[0], 0);  // slot 0 is never used
}

// The three row counts over a table of capacity 4, side by side: they agree
// within the table and differ only past it.
TEST(TableBounds, RowCountsWithinAndPastTheCapacity) {
  constexpr int STEP = 4321;
  struct Case {
    // Counts are singles, and a fraction is cut off before the capacity is applied: 4.9 gives 4
    // rows and no error, while 5 is past the table. A negative count gives no rows.
    Single count;
    int capped;
    int checked;  // -1: error 9
    int to_one_past;
  };
  const Case cases[] = {
      {3, 3, 3, 3}, {2.7f, 2, 2, 2}, {0, 0, 0, 0},  {-1, 0, 0, 0},
      {4, 4, 4, 4}, {4.9f, 4, 4, 4}, {5, 4, -1, 5}, {40, 4, -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(rows_capped_at_capacity(c.count, 4), c.capped);
    EXPECT_EQ(rows_to_one_past_capacity(c.count, 4), c.to_one_past);
    // A negative value can mark the error because no count yields negative rows; even -1 gives 0.
    if (c.checked < 0) {
      testing::expect_run_time_error(STEP, error_code::subscript_out_of_range,
                                     [&] { rows_or_subscript_error(c.count, 4, STEP); });
    } else {
      EXPECT_EQ(rows_or_subscript_error(c.count, 4, STEP), c.checked);
    }
  }
}

}  // namespace
}  // namespace taven
