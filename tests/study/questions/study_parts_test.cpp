// The parts of taven-study that do not compute: sweeps, output formats, plot.
#include <gtest/gtest.h>

#include <cmath>

#include "study/output/study_row.h"
#include "study/plots/svg_plot.h"
#include "study/questions/sweep.h"

namespace taven::study {
namespace {

// Covers the pieces of the study tool that need no flashover calculation. A sweep text is parsed
// into a range, expanded into values and applied to a copy of the line; finished rows are
// formatted as csv, json or a table; and series of numbers are drawn as an SVG plot. The row and
// plot tests build their input by hand, so they depend on no computed rate.
TEST(Sweep, ParsesFieldAndRange) {
  std::string error;
  const auto range = parse_sweep("footing_scale=0.5:2:0.25", error);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->field, SweepField::footing_scale);
  // Both ends count: from 0.5 to 2 are six steps of 0.25, which makes seven values.
  const std::vector<double> values = sweep_values(*range);
  ASSERT_EQ(values.size(), 7u);
  EXPECT_DOUBLE_EQ(values.front(), 0.5);
  EXPECT_DOUBLE_EQ(values.back(), 2.0);
  const auto down = parse_sweep("tower_height=40:30:-5", error);
  ASSERT_TRUE(down);
  EXPECT_EQ(sweep_values(*down), (std::vector<double>{40, 35, 30}));
  // In doubles 0.1 + 2 * 0.1 comes out slightly above 0.3, so a plain comparison with the STOP
  // would lose the last value and give two.
  const auto tenths = parse_sweep("thunder_days=0.1:0.3:0.1", error);
  ASSERT_TRUE(tenths);
  EXPECT_EQ(sweep_values(*tenths).size(), 3u);  // 0.3 is reached despite rounding
}

TEST(Sweep, RefusesBadSpecifications) {
  // In order: no range, an unknown field, a missing step, a step of 0, a step leading away from
  // the STOP, a START that is not a number, and a part too many. A step of 0 or of the wrong sign
  // would never reach the STOP.
  for (const char* bad : {"footing_scale", "nofield=1:2:1", "span_length=1:2", "span_length=1:2:0",
                          "span_length=1:2:-1", "span_length=a:2:1", "span_length=1:2:1:3"}) {
    std::string error;
    EXPECT_FALSE(parse_sweep(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Sweep, AppliesTheValueToEveryPhaseWireOrFootingValue) {
  LineData line;
  load_base_case(line, "base");
  // The factor multiplies each footing and keeps their spread: 100 becomes 150 and 10 becomes 15.
  // The arrays are read from index 1.
  const LineData scaled = apply_sweep_value(line, SweepField::footing_scale, 1.5);
  EXPECT_EQ(scaled.footing_percentile[1], 150);
  EXPECT_EQ(scaled.footing_percentile[10], 15);
  const LineData insulated = apply_sweep_value(line, SweepField::insulation_length, 3.5);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(insulated.insulation_length[i], 3.5f);
  const LineData wires = apply_sweep_value(line, SweepField::sw_height, 42);
  EXPECT_EQ(wires.sw_height[1], 42);
  EXPECT_EQ(wires.sw_height[2], 42);
  EXPECT_EQ(apply_sweep_value(line, SweepField::span_length, 250).span_length, 250);
  EXPECT_EQ(apply_sweep_value(line, SweepField::thunder_days, 60).thunder_days, 60);
  EXPECT_EQ(apply_sweep_value(line, SweepField::tower_height, 45).tower_height, 45);
  // Changing one field must leave the others as they were, or a sweep would mix two effects.
  EXPECT_EQ(apply_sweep_value(line, SweepField::tower_height, 45).footing_percentile,
            line.footing_percentile);
}

// The comma in the line name is there to force quoting in the csv output. The rates per km and per
// mile are set separately, not converted from each other.
StudyRow sample_row() {
  StudyRow row;
  row.file = "LINE1.DAT";
  row.line_name = "North, east";
  row.ok = true;
  row.backflash_km = 3.2170f;
  row.backflash_mi = 5.17f;
  row.shielding_km = 0.65f;
  row.shielding_mi = 1.04f;
  row.total_km = 3.867f;
  row.total_mi = 6.21f;
  return row;
}

TEST(Rows, PrintedAsTheFinalResultsPrintThem) {
  EXPECT_EQ(printed_rate(0.98765f), "0.988");
  EXPECT_EQ(printed_rate(1590.0f), "%1590");
  StudyRow failed;
  failed.file = "BAD.DAT";
  failed.error = "BAD.DAT: ERROR IN LINE 5012  ERROR CODE 11";
  const std::vector<StudyRow> rows = {sample_row(), failed};

  // A failed row leaves its six rates and the unshielded column empty but keeps their commas, so
  // the error still lands in the eleventh column.
  EXPECT_EQ(format_rows(rows, OutputFormat::csv, {}),
            "file,line_name,status,backflash_km,backflash_mi,shielding_km,shielding_mi,total_km,"
            "total_mi,unshielded,error\n"
            "LINE1.DAT,\"North, east\",ok,3.217,5.170,0.650,1.040,3.867,6.210,no,\n"
            "BAD.DAT,,failed,,,,,,,,BAD.DAT: ERROR IN LINE 5012  ERROR CODE 11\n");
  // In json a failed row drops the rate keys altogether, so a reader has to look at "ok" before
  // asking for a rate.
  EXPECT_EQ(format_rows(rows, OutputFormat::json, {}),
            "[\n"
            "  {\"file\": \"LINE1.DAT\", \"line_name\": \"North, east\", \"ok\": true, "
            "\"backflash_km\": 3.217, \"backflash_mi\": 5.170, \"shielding_km\": 0.650, "
            "\"shielding_mi\": 1.040, \"total_km\": 3.867, \"total_mi\": 6.210, "
            "\"unshielded\": false},\n"
            "  {\"file\": \"BAD.DAT\", \"line_name\": \"\", \"ok\": false, \"error\": \"BAD.DAT: "
            "ERROR IN LINE 5012  ERROR CODE 11\"}\n"
            "]\n");
  const std::string table = format_rows(rows, OutputFormat::table, {});
  EXPECT_NE(
      table.find("LINE1.DAT  North, east      3.217   5.170      0.650   1.040  3.867   6.210"),
      std::string::npos)
      << table;
  EXPECT_NE(table.find("FAILED: BAD.DAT: ERROR IN LINE 5012"), std::string::npos) << table;
}

TEST(Rows, SweepRowsLeadWithTheVariedValue) {
  StudyRow row = sample_row();
  row.varied_value = 0.75;
  const std::string csv = format_rows({row}, OutputFormat::csv, {"footing_scale"});
  // rfind with position 0 can match only at the start, so this tests that the header begins with
  // the varied field.
  EXPECT_EQ(csv.substr(0, csv.find('\n')).rfind("footing_scale,file,", 0), 0u);
  EXPECT_NE(csv.find("\n0.75,LINE1.DAT,"), std::string::npos);
}

TEST(Plot, AxesLegendAndOnePathPerSeries) {
  PlotData plot;
  plot.title = "Rates of <line>";
  plot.x_label = "Footing resistance scale factor";
  plot.y_label = "Flashovers per 100 km-years";
  plot.x = {0.5, 1, 1.5, 2};
  // The NaN in the second series stands for a point without a rate. It may not split the line into
  // further path elements, as the count of two below requires.
  plot.series = {{"Backflashover", "red", {1, 2, 3, 4}},
                 {"Total", "green", {2, std::nan(""), 4, 5}}};
  const std::string svg = render_svg_plot(plot);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  // The title goes into XML, so its angle brackets must be escaped or the file would not parse.
  EXPECT_NE(svg.find("Rates of &lt;line&gt;"), std::string::npos);
  EXPECT_NE(svg.find(">Footing resistance scale factor<"), std::string::npos);
  EXPECT_NE(svg.find(">Backflashover<"), std::string::npos);
  size_t paths = 0;
  // Moving on by one character after each hit finds every path element and ends when find gives
  // npos.
  for (size_t p = svg.find("<path"); p != std::string::npos; p = svg.find("<path", p + 1)) ++paths;
  EXPECT_EQ(paths, 2u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(Plot, NiceTicksCoverTheRange) {
  EXPECT_EQ(nice_ticks(0, 10), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  const std::vector<double> t = nice_ticks(0.5, 2);
  // The outer ticks may lie beyond the data but not inside it, otherwise points at the ends would
  // fall off the axis.
  EXPECT_LE(t.front(), 0.5);
  EXPECT_GE(t.back(), 2);
  // Equal ends leave a span of 0, and at least two ticks must still come back.
  EXPECT_GE(nice_ticks(3, 3).size(), 2u);
}

}  // namespace
}  // namespace taven::study
