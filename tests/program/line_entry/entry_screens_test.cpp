// The data entry screens as scripted runs of the real procedures: golden
// screens, the whole sequence from the main menu, and every rejection.
#include "program/line_entry/entry_screens.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "core/run_time_error.h"
#include "linedata/sag_estimate.h"
#include "program/line_entry/edit_line_data.h"
#include "program/line_entry/entry_fixtures.h"
#include "program/main_menu.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

using testing::base_case;
using testing::english_line;
using testing::enters;
using testing::expect_golden;
using testing::ScriptedProgram;

// Each screen is captured at its last field: the keys stop one short of the
// end of the screen, so every field shows its value.
TEST(EntryScreens, GoldenScreens) {
  using namespace testing;
  // Keys that bring the base case to the start of screen 3. The location display after screen 2
  // takes its own DISPLAY keys, so a script that stops before them captures the display itself.
  const int base_before_3 = BASE_SCREEN_1 + BASE_SCREEN_2 + DISPLAY;
  // The same position for the English line, counted screen by screen: 7 keys, 18 keys, the
  // location display, then 5 and 7. If a field is added to one of those screens, the later
  // captures land on the wrong field unless these numbers follow.
  const int english_before_5 = 7 + 18 + DISPLAY + 5 + 7;
  const struct {
    const char* golden;
    LineData line;
    int keys;
  } cases[] = {
      {"program/line_entry/base_screen_1.txt", base_case(), BASE_SCREEN_1 - 1},
      {"program/line_entry/base_screen_2.txt", base_case(), BASE_SCREEN_1 + BASE_SCREEN_2 - 1},
      {"program/line_entry/base_locations.txt", base_case(), BASE_SCREEN_1 + BASE_SCREEN_2},
      {"program/line_entry/base_screen_3.txt", base_case(), base_before_3 + BASE_SCREEN_3 - 1},
      {"program/line_entry/base_screen_4.txt", base_case(),
       base_before_3 + BASE_SCREEN_3 + BASE_SCREEN_4 - 1},
      {"program/line_entry/base_screen_5.txt", base_case(), BASE_ALL - 1},
      {"program/line_entry/english_screen_1.txt", english_line(), 7 - 1},
      {"program/line_entry/english_screen_2.txt", english_line(), 7 + 18 - 1},
      {"program/line_entry/english_locations.txt", english_line(), 7 + 18},
      {"program/line_entry/english_screen_4.txt", english_line(), english_before_5 - 1},
      {"program/line_entry/english_screen_5.txt", english_line(), english_before_5 + 13 - 1},
  };
  for (const auto& c : cases) {
    ScriptedProgram p(enters(c.keys));
    p.state.line = c.line;
    // The script runs out while a field still waits for input, so run returns false. A true result
    // would mean that the procedure had finished and the golden screen was no longer the one
    // meant.
    EXPECT_FALSE(p.run(edit_line_data)) << c.golden;
    expect_golden(c.golden, p.screen());
    EXPECT_EQ(p.device.beeps(), 0) << c.golden;
  }
}

TEST(EditLineData, EnterEverywhereAfterChoiceOneKeepsTheBaseCaseAndEstimatesTheSags) {
  ScriptedProgram p("1\r" + enters(testing::BASE_ALL) + "6\r");
  ASSERT_TRUE(p.run(main_menu));
  // The base case leaves both sags at 0, so a pass with Enter alone replaces them with estimates.
  // For a 300 m span the conductor gets 300 * 300 * 0.0014 / 20 = 6.3. These two fields are the
  // whole difference from the base case.
  LineData expected = base_case();
  expected.conductor_sag = 6.3f;
  expected.shield_wire_sag = 4.05f;
  EXPECT_EQ(p.state.line, expected);
  EXPECT_EQ(p.device.beeps(), 0);
  EXPECT_EQ(p.at(1, 32, 18), " M A I N  M E N U ");

  // Choice 4 then shows the estimates and changes nothing more.
  ScriptedProgram again(enters(testing::BASE_ALL - testing::BASE_SCREEN_5 - 1));
  // The script ends one key before the end of screen 4, where both sag questions and their current
  // values are on display.
  again.state.line = expected;
  EXPECT_FALSE(again.run(edit_line_data));
  // Held in single precision, shown with all the digits of the value held;
  // on row 19 the number runs past column 80 onto the next row.
  EXPECT_EQ(again.at(17, 9, 65),
            "Conductor Midspan SAG (Enter 0 for our guess)? 6.300000190734863 ");
  // Columns 9 to 80 hold 72 characters, so the last two digits of 4.050000190734863 and the blank
  // after them are looked for at the start of row 20.
  EXPECT_EQ(again.at(19, 9, 72),
            "Overhead Groundwire Midspan SAG (Enter 0 for our guess)? 4.0500001907348");
  EXPECT_EQ(again.at(20, 1, 3), "63 ");
  // A full pass over sags that are no longer 0 must leave them alone. Comparing the whole data set
  // also shows that no other field drifts when its displayed value is accepted.
  ScriptedProgram whole(enters(testing::BASE_ALL));
  whole.state.line = expected;
  ASSERT_TRUE(whole.run(edit_line_data));
  EXPECT_EQ(whole.state.line, expected);
}

TEST(EditLineData, ChoiceFourAfterStartUpDemandsUnitsBundleAndTowerType) {
  // All zeros: the unit system 0 beeps, the subconductor count 0 is asked
  // again silently, the tower type 0 beeps; no table has rows.
  const std::string keys =
      "4\r"
      "\r2\r" +
      enters(5) +            // units, name, counts, thunder days and hours
      "x" +                  // location display
      "\r" +                 // exposed conductors
      "\r1\r" + enters(6) +  // bundle, diameters, span, sags
      "\r1\r" + enters(12) + "6\r";
  // After tower type 1 the twelve Enters answer the height, the base diameter and ten footing
  // values, and 6 then quits the menu. With no phases, shield wires or exposed conductors there
  // are no table fields to answer, which is why the script is so short.
  ScriptedProgram p(keys);
  ASSERT_TRUE(p.run(main_menu));
  EXPECT_EQ(p.device.beeps(), 2);
  const LineData& line = p.state.line;
  EXPECT_EQ(line.unit_system, 2);
  EXPECT_EQ(line.line_name, "");
  EXPECT_EQ(line.thunder_days, 0);
  EXPECT_EQ(line.subconductor_count, 1);
  EXPECT_EQ(line.conductor_sag, 0);  // a 0 span estimates 0
  EXPECT_EQ(line.tower_type, 1);
  // The base diameter was 0 and was accepted with Enter, yet it comes out as the metric minimum.
  // The minimum therefore applies to accepted values as well as typed ones.
  EXPECT_EQ(line.tower_base_diameter, 0.2f);
  EXPECT_EQ(line.tower_mid_width, 0);  // not asked for a conical tower
}

// Screen 1 on the base case: each case types its keys and then presses Enter
// until the screen ends.
TEST(EntryScreenGeneral, RejectionsAskAgainAtTheSamePlace) {
  const struct {
    const char* name;
    std::string keys;
    int beeps;
    Single unit_system;
    Single phase_count;
    Single shield_wire_count;
  } cases[] = {
      {"units 0, 3 and 1.5 refused", "0\r3\r1.5\r1\r" + enters(8), 3, 1, 3, 2},
      {"units as text read 0", "metric\r2\r" + enters(8), 1, 2, 3, 2},
      {"13 phases refused, 12 taken", "\r\r13\r12\r" + enters(6), 0, 2, 12, 2},
      {"no lower limit on phases", "\r\r-1\r" + enters(6), 0, 2, -1, 2},
      {"3 shield wires refused", "\r\r\r3\r1\r" + enters(3), 1, 2, 3, 1},
      {"no shield wires, no table", "\r\r\r0\r\r", 0, 2, 3, 0},
      {"a negative count, heading only", "\r\r\r-1\r\r", 0, 2, 3, -1},
  };
  // The Enters in each script must match the fields left to ask. With two shield wires, eight
  // Enters after the units cover the name, the phase count, the shield wire count, the thunder
  // days and two fields for each wire.
  for (const auto& c : cases) {
    ScriptedProgram p(c.keys);
    p.state.line = base_case();
    ASSERT_TRUE(p.run(entry_screen_general)) << c.name;
    // Together with the true result of run, an empty key queue proves the exact number of
    // questions: one more would have left the run waiting, one fewer would have left a key over.
    EXPECT_EQ(p.device.keys_left(), 0u) << c.name;
    EXPECT_EQ(p.device.beeps(), c.beeps) << c.name;
    EXPECT_EQ(p.state.line.unit_system, c.unit_system) << c.name;
    EXPECT_EQ(p.state.line.phase_count, c.phase_count) << c.name;
    EXPECT_EQ(p.state.line.shield_wire_count, c.shield_wire_count) << c.name;
    // The case that ends with 12 phases is the one that typed 13 first. The refusal is a message
    // on row 8 without a beep, and the message is still there when the screen ends.
    const bool refused_phases = c.phase_count == 12;
    EXPECT_EQ(p.at(8, 1, 30) == "Sorry, no more than 12 Phases.", refused_phases) << c.name;
    // The heading depends on the count not being 0, so -1 prints it too. The questions on row 19
    // need a count of at least 1.
    const bool table = c.shield_wire_count != 0;
    EXPECT_EQ(p.at(16, 1, 27) == "For Each SHIELDWIRE, ENTER:", table) << c.name;
    EXPECT_EQ(p.row(19).find('?') != std::string::npos, c.shield_wire_count >= 1) << c.name;
  }
}

TEST(EntryScreenGeneral, ANameWithACommaIsAskedAgain) {
  const struct {
    std::string keys;
    const char* stored;
    bool message;
  } cases[] = {
      // Quoted, the comma gets through and stays the default: Enter alone is
      // refused again.
      {"\"Ridge, North\"\r\rRidge North\r", "Ridge North", true},
      // Unquoted, the name ends before the comma.
      {"Ridge, North\r", "Ridge", false},
  };
  for (const auto& c : cases) {
    // The first Enter accepts the units. The seven at the end answer the phase count, the shield
    // wire count, the thunder days and the four fields of the two shield wires.
    ScriptedProgram p("\r" + c.keys + enters(7));
    p.state.line = base_case();
    ASSERT_TRUE(p.run(entry_screen_general)) << c.keys;
    EXPECT_EQ(p.state.line.line_name, c.stored);
    EXPECT_EQ(p.at(6, 1, 26) == "No commas in name, please.", c.message) << c.keys;
    EXPECT_EQ(p.device.beeps(), 0);
  }
}

TEST(EntryScreenGeneral, ZeroThunderDaysAreDerivedFromThunderHours) {
  // Four Enters lead to the thunder days. Typing 0 there brings up the thunder-hour question,
  // which takes the 50, and four more Enters finish the shield wire table.
  ScriptedProgram p("\r\r\r\r0\r50\r" + enters(4));
  p.state.line = base_case();
  ASSERT_TRUE(p.run(entry_screen_general));
  EXPECT_EQ(p.state.line.thunder_days, 39.75215f);
  EXPECT_EQ(p.state.line.thunder_hours, 50);
  EXPECT_EQ(p.at(12, 6, 23), "Thunder HOUR Level? 50 ");

  // The next pass shows the derived level and no thunder-hour question...
  p.device.type(enters(9));
  // Nine Enters finish the screen this time, one key fewer than in the pass above, because the
  // derived level is not 0 and the hours are skipped.
  ASSERT_TRUE(p.run(entry_screen_general));
  EXPECT_EQ(p.device.keys_left(), 0u);
  EXPECT_NE(p.row(11).find("Level)? 39.75215148925781 "), std::string::npos);
  EXPECT_EQ(p.row(12), std::string(80, ' '));

  // ...until 0 is typed again, when the kept hours are the current value.
  p.device.type("\r\r\r\r0\r" + enters(5));
  // Ten keys again: the hours question is back and Enter accepts the 50 kept from the first pass,
  // so the same level is derived once more.
  ASSERT_TRUE(p.run(entry_screen_general));
  EXPECT_EQ(p.at(12, 24, 5), "? 50 ");
  EXPECT_EQ(p.state.line.thunder_days, 39.75215f);
}

TEST(EntryScreenGeneral, NegativeThunderHoursEndWithTheirStep) {
  ScriptedProgram p("\r\r\r\r0\r-5\r");
  p.state.line = base_case();
  // The error must carry the step number of the conversion as well as the code, since the
  // termination message shows both.
  testing::expect_run_time_error(entry_step::thunder_days_from_hours,
                                 error_code::illegal_function_call,
                                 [&] { p.run(entry_screen_general); });
  EXPECT_EQ(p.state.line.thunder_hours, -5);  // stored before it was used
}

TEST(EntryScreenPhases, ANewPhaseSlotShowsWhatItHeld) {
  LineData line = base_case();
  line.phase_x[4] = 12;
  line.phase_height[4] = 30;
  line.insulation_length[4] = 2.5f;
  line.phase_voltage[4] = 230;
  line.phase_angle[4] = -90;
  line.phase_kind[4] = "DC";
  // Screen 1 raises the count to 4. Then 18 Enters pass three phases of six fields, and five more
  // stop at the last field of the new fourth row, when all its values are visible. Phase 1 is on
  // row 9, so phase 4 is on row 12.
  ScriptedProgram p("\r\r4\r" + enters(6) + enters(18 + 5));
  p.state.line = line;
  EXPECT_FALSE(p.run(edit_line_data));
  EXPECT_EQ(p.at(12, 1, 62), "  ? 12          ? 30         ? 2.5     ? 230    ? -90    ? DC ");
  EXPECT_EQ(p.state.line.phase_count, 4);

  // After start-up a slot holds zeros and an empty kind.
  ScriptedProgram fresh("2\r\r1\r" + enters(3) + enters(5));
  EXPECT_FALSE(fresh.run(edit_line_data));
  EXPECT_EQ(fresh.at(9, 1, 62), "  ? 0           ? 0          ? 0       ? 0      ? 0      ?    ");
}

TEST(EntryScreenPhases, OnlySmallAcAndDcBecomeCapitals) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"dc", "DC"}, {"ac", "AC"}, {"Dc", "Dc"}, {"aC", "aC"},
               {"DC", "DC"}, {"x", "x"},   {"", "AC"}};
  for (const auto& c : cases) {
    // Five Enters lead to the kind, the sixth field of the only phase. The x leaves the location
    // display that follows the table. An empty entry keeps the AC of the base case.
    ScriptedProgram p(enters(5) + c.typed + "\r" + "x");
    p.state.line = base_case();
    p.state.line.phase_count = 1;
    ASSERT_TRUE(p.run(entry_screen_phases)) << c.typed;
    EXPECT_EQ(p.state.line.phase_kind[1], c.stored) << c.typed;
  }
}

TEST(EntryScreenPhases, TypedValuesAreStoredInTheirColumns) {
  // The six typed values fill the row of phase 1, twelve Enters accept phases 2 and 3, and x
  // leaves the location display.
  ScriptedProgram p("-7.5\r31\r2.9\r345\r-120\rdc\r" + enters(12) + "x");
  p.state.line = base_case();
  ASSERT_TRUE(p.run(entry_screen_phases));
  const LineData& line = p.state.line;
  EXPECT_EQ(line.phase_x[1], -7.5f);
  EXPECT_EQ(line.phase_height[1], 31);
  EXPECT_EQ(line.insulation_length[1], 2.9f);
  EXPECT_EQ(line.phase_voltage[1], 345);
  EXPECT_EQ(line.phase_angle[1], -120);
  EXPECT_EQ(line.phase_kind[1], "DC");
  // Phase 2 still has its base case position, so the typed row did not spill into the next one.
  EXPECT_EQ(line.phase_x[2], 0);
}

TEST(EntryScreenShielding, MoreThanFourExposedConductorsAreRefused) {
  LineData line = base_case();
  // The 9 marks a slot beyond the count. It shows below that a count of 3 leaves the slot
  // untouched and that a count of 4 offers it as the current value.
  line.exposed_phase[4] = 9;
  // The 5 is refused with a beep and 3 is taken. Four Enters accept the first two rows of two
  // fields, and the third row is typed.
  ScriptedProgram p("5\r3\r" + enters(4) + "2\r2\r");
  p.state.line = line;
  ASSERT_TRUE(p.run(entry_screen_shielding));
  EXPECT_EQ(p.device.keys_left(), 0u);
  EXPECT_EQ(p.device.beeps(), 1);
  EXPECT_EQ(p.state.line.exposed_count, 3);
  EXPECT_EQ(p.state.line.exposed_phase[3], 2);  // row 10 was asked
  EXPECT_EQ(p.state.line.nearest_shield[3], 2);
  EXPECT_EQ(p.state.line.exposed_phase[4], 9);  // beyond the count: kept
  EXPECT_EQ(p.at(7, 1, 27), " INDEX of Exposed Conductor");

  ScriptedProgram four("4\r" + enters(8));
  four.state.line = line;
  ASSERT_TRUE(four.run(entry_screen_shielding));
  EXPECT_EQ(four.device.beeps(), 0);
  EXPECT_EQ(four.at(11, 10, 4), "? 9 ");
}

TEST(EntryScreenBundle, SubconductorsOutsideOneToFourAreAskedAgainSilently) {
  // Three counts are refused before 3 is taken, and the six Enters answer the remaining fields up
  // to the shield wire sag.
  ScriptedProgram p("0\r5\r-1\r3\r" + enters(6));
  p.state.line = base_case();
  ASSERT_TRUE(p.run(entry_screen_bundle));
  EXPECT_EQ(p.device.keys_left(), 0u);
  EXPECT_EQ(p.device.beeps(), 0);
  EXPECT_EQ(p.state.line.subconductor_count, 3);
}

TEST(EntryScreenBundle, ASagOfZeroIsEstimatedFromTheSpan) {
  const struct {
    Single unit_system;
    std::string keys;  // span, conductor sag, shield wire sag
    Single conductor_sag;
    Single shield_wire_sag;
  } cases[] = {
      {2, "300\r0\r0\r", 6.3f, 4.05f},
      {1, "1000\r0\r0\r", 21.336f, 13.716f},
      {2, "300\r5\r\r", 5, 4.05f},
      {2, "250\rx\r3.5\r", 4.375f, 3.5f},  // text reads 0
  };
  for (const auto& c : cases) {
    // Four Enters pass the fields before the span. In the third case the empty last entry accepts
    // the base case sag of 0, which is estimated just like a typed 0.
    ScriptedProgram p(enters(4) + c.keys);
    p.state.line = base_case();
    p.state.line.unit_system = c.unit_system;
    ASSERT_TRUE(p.run(entry_screen_bundle)) << c.keys;
    EXPECT_EQ(p.state.line.conductor_sag, c.conductor_sag) << c.keys;
    EXPECT_EQ(p.state.line.shield_wire_sag, c.shield_wire_sag) << c.keys;
  }
  // The estimate is not shown on the screen it is made on.
  ScriptedProgram p(enters(4) + "300\r0\r0\r");
  p.state.line = base_case();
  ASSERT_TRUE(p.run(entry_screen_bundle));
  EXPECT_EQ(p.at(17, 9, 50), "Conductor Midspan SAG (Enter 0 for our guess)? 0  ");
  EXPECT_EQ(p.at(19, 9, 61), "Overhead Groundwire Midspan SAG (Enter 0 for our guess)? 0   ");
}

TEST(SagEstimate, MetricAndEnglishFormulas) {
  EXPECT_EQ(conductor_sag_estimate(300, false, 1), 6.3f);
  EXPECT_EQ(shield_wire_sag_estimate(300, false, 1), 4.05f);
  // For a span in feet the result is in feet too: 1000 * 1000 * 0.0014 * 0.3048 / 20 = 21.336.
  EXPECT_EQ(conductor_sag_estimate(1000, true, 1), 21.336f);
  EXPECT_EQ(shield_wire_sag_estimate(1000, true, 1), 13.716f);
  // Left to right in extended precision, rounded once.
  EXPECT_EQ(conductor_sag_estimate(333.3f, false, 1),
            static_cast<Single>(static_cast<long double>(333.3f) * 0.0014L * 333.3f / 20));
  // The square of 1e30 is far beyond the single precision range of about 3.4e38, in metres as in
  // feet. The last argument is the step number that the error reports.
  for (bool feet : {false, true}) {
    testing::expect_run_time_error(entry_step::shield_wire_sag_estimate, error_code::overflow, [&] {
      shield_wire_sag_estimate(1e30f, feet, entry_step::shield_wire_sag_estimate);
    });
  }
}

TEST(EntryScreenTower, TheTowerTypeDecidesWhichDimensionsAreAsked) {
  const struct {
    const char* type;
    const char* prompts[5];  // rows 6 to 10, "" when not asked
  } cases[] = {
      {"1", {"Tower HEIGHT", "Tower BASE DIAMETER", "", "", ""}},
      {"2", {"Tower HEIGHT", "Downlead DIAMETER:", "Downlead SEPARATION", "", ""}},
      {"3", {"Tower HEIGHT", "", "Tower Midsection WIDTH", "", ""}},
      {"4",
       {"Tower HEIGHT", "Tower BASE DIAMETER", "Tower Midsection WIDTH", "Tower-Top DIAMETER",
        "DISTANCE from Middle to Top"}},
  };
  for (const auto& c : cases) {
    int asked = 0;
    // Counts the prompts that are not empty, so that the script fits the tower type. Type 1 has
    // two, which with ten footing values makes twelve Enters after the type.
    for (const char* prompt : c.prompts) asked += *prompt != '\0';
    ScriptedProgram p(std::string(c.type) + "\r" + enters(asked + 10));
    p.state.line = base_case();
    ASSERT_TRUE(p.run(entry_screen_tower)) << c.type;
    EXPECT_EQ(p.device.keys_left(), 0u) << c.type;
    for (int r = 0; r < 5; ++r) {
      const std::string prompt = c.prompts[r];
      if (prompt.empty()) {
        // A dimension that is not asked leaves its row blank and the later ones do not move up:
        // type 3 has its midsection width on row 8 with row 7 empty.
        EXPECT_EQ(p.row(6 + r), std::string(80, ' ')) << c.type << " row " << 6 + r;
      } else {
        EXPECT_EQ(p.at(6 + r, 1, 6 + static_cast<int>(prompt.size())), "    " + prompt + "? ")
            << c.type;
      }
    }
    // Fields not asked keep their values.
    EXPECT_EQ(p.state.line.tower_mid_width, 4);
    EXPECT_EQ(p.state.line.mid_to_top, 20);
  }
}

TEST(EntryScreenTower, OnlyWholeTowerTypesOneToFourAreTaken) {
  // Each of the first five entries costs one beep, and 2.5 is refused rather than rounded. The
  // thirteen Enters answer the three dimensions of type 2 and the ten footing values.
  ScriptedProgram p("0\r5\r2.5\r-1\rx\r2\r" + enters(13));
  p.state.line = base_case();
  ASSERT_TRUE(p.run(entry_screen_tower));
  EXPECT_EQ(p.device.keys_left(), 0u);
  EXPECT_EQ(p.device.beeps(), 5);
  EXPECT_EQ(p.state.line.tower_type, 2);
}

TEST(EntryScreenTower, DiametersAndWidthsHaveAMinimum) {
  const struct {
    Single unit_system;
    std::string typed;
    Single current;
    Single stored;
  } cases[] = {
      {1, "0.1", 8, 0.656f}, {2, "0.1", 8, 0.2f},  {1, "0.3", 8, 0.3f},  {1, "0.2", 8, 0.2f},
      {2, "0.2", 8, 0.2f},   {1, "-5", 8, 0.656f}, {2, "", 0.05f, 0.2f}, {2, "0.19", 8, 0.2f},
  };
  for (const auto& c : cases) {
    // Waist tower: height, base, midsection, top, middle to top.
    const std::string w = c.typed + "\r";
    // The first Enter keeps the waist tower of the base case. The entry under test goes to the
    // three fields that have a minimum, while 0.1 goes to the height and the middle-to-top
    // distance, which must keep it.
    ScriptedProgram p("\r0.1\r" + w + w + w + "0.1\r" + enters(10));
    p.state.line = base_case();
    p.state.line.unit_system = c.unit_system;
    p.state.line.tower_base_diameter = c.current;
    p.state.line.tower_mid_width = c.current;
    p.state.line.tower_top_diameter = c.current;
    ASSERT_TRUE(p.run(entry_screen_tower)) << c.typed;
    const LineData& line = p.state.line;
    // Entries below 0.2 are replaced by 0.656 in unit system 1 and by 0.2 in unit system 2. In
    // both systems 0.2 itself stays, so 0.3 remains 0.3 in unit system 1. The empty entry shows
    // that a current value of 0.05 is raised as well.
    EXPECT_EQ(line.tower_base_diameter, c.stored) << c.unit_system << " " << c.typed;
    EXPECT_EQ(line.tower_mid_width, c.stored) << c.unit_system << " " << c.typed;
    EXPECT_EQ(line.tower_top_diameter, c.stored) << c.unit_system << " " << c.typed;
    EXPECT_EQ(line.tower_height, 0.1f);  // no minimum
    EXPECT_EQ(line.mid_to_top, 0.1f);
    EXPECT_EQ(p.device.beeps(), 0);
  }
}

TEST(EntryScreenTower, FootingValuesAreAskedFromAllTowersDownToTenPercent) {
  std::string keys = "1\r\r\r";
  // Ten different values, 7 to 70, so that a value stored in the wrong slot shows up.
  for (int n = 1; n <= 10; ++n) keys += std::to_string(n * 7) + "\r";
  ScriptedProgram p(keys);
  p.state.line = base_case();
  ASSERT_TRUE(p.run(entry_screen_tower));
  // The screen asks from slot 10 down to slot 1, so slot 10 gets the first value, 7, and slot 1
  // the last, 70. The rows run the other way: slot 10 is on row 14 and slot 1 on row 23.
  for (int k = 10, n = 1; k >= 1; --k, ++n) {
    EXPECT_EQ(p.state.line.footing_percentile[k], static_cast<Single>(n * 7)) << k;
    const int row = 24 - k;
    // The number is formatted with a blank on both sides, which is why the label for 100 starts in
    // column 5 after only three spaces of indent.
    const std::string label = free_format(static_cast<Single>(10 * k)) + "%  >";
    EXPECT_EQ(p.at(row, 1, 3 + static_cast<int>(label.size())), "   " + label) << k;
    EXPECT_EQ(p.at(row, 35, 2), "? ") << k;
  }
  EXPECT_EQ(p.at(14, 1, 9), "    100 %");
  EXPECT_EQ(p.at(14, 9, 4), "%  >");
  EXPECT_EQ(p.at(23, 1, 12), "    10 %  > ");
  EXPECT_EQ(p.at(12, 1, 45), "ENTER: Tower Footing Resistance DISTRIBUTION:");
}

}  // namespace
}  // namespace taven
