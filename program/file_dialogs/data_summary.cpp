#include "program/file_dialogs/data_summary.h"

#include <cctype>
#include <memory>
#include <string_view>

#include "console/screen_channel.h"
#include "files/printer_channel.h"
#include "files/steps.h"
#include "files/text_file_channel.h"
#include "linedata/table_bounds.h"
#include "program/error_trap.h"
#include "program/screen_frame.h"
#include "text/basic_print.h"

namespace taven {

namespace {

constexpr const char* REVIEW_TITLE = " D A T A   R E V I E W ";
constexpr const char* SUMMARY_TITLE = " S U M M A R Y   O F   D A T A ";
constexpr const char* DESTINATION_PROMPT =
    "Do You Wish The Summary Displays on (1) Screen or on (2) Printer";
constexpr const char* SCREEN_DEVICE = "SCRN:";
constexpr const char* PRINTER_DEVICE = "LPT1:";
// Seven fields for the seven values of a phase row, in the order they are passed. Two backslashes
// remain after C++ escaping, which in BASIC's PRINT USING is a text field two characters wide.
constexpr const char* PHASE_TEMPLATE = "  ##     ###.##   ###.##    ##.##    ###     ####    \\\\";
constexpr const char* SHIELD_WIRE_TEMPLATE = "    ##         ###.##   ###.##";
constexpr const char* PRINTER_FOOTING_TEMPLATE = "### % > ###.##                    ### % > ###.##";
// The last row of the screen's scrolling area.
constexpr int LAST_SCROLL_ROW = 24;

void print_footing_table_on_screen(ProgramState& state, OutputChannel& out) {
  Console& con = state.console;
  // The labels and the values each end their line; on the last two rows of
  // the scrolling area those line ends would scroll the screen between the
  // positioned prints. The page is turned first instead.
  if (con.cursor_row() >= LAST_SCROLL_ROW - 1) {
    // Setting the count to 23 makes this call turn the page, whatever was counted before.
    state.lines_on_screen = 23;
    count_screen_line(state);
  }
  // Read only now, because turning the page moves the cursor. From row 22, the labels stand on 22
  // and the values on 23.
  const int r = con.cursor_row();
  for (int k = 10; k >= 1; --k) {
    // The line end of the print before has moved the cursor off the row, so each label is
    // positioned anew: 100 % at column 1, 90 % at column 9, down to 10 % at column 73.
    con.locate(r, 8 * (10 - k) + 1);
    Print(out).number(static_cast<Single>(10 * k)).text("% > ").end_line();
  }
  count_screen_line(state);
  for (int k = 10; k >= 1; --k) {
    con.locate(r + 1, 8 * (10 - k) + 1);
    Print(out).using_template("###.##", {state.line.footing_percentile[k]}).end_line();
  }
  count_screen_line(state);
}

void print_footing_table_on_printer(const LineData& line, OutputChannel& out) {
  // Each row pairs a percentage with the one 50 below it, so five rows show all ten values: 100
  // with 50, 90 with 40, down to 60 with 10.
  for (int k = 10; k >= 6; --k) {
    Print(out)
        .using_template(PRINTER_FOOTING_TEMPLATE,
                        {static_cast<Single>(10 * k), line.footing_percentile[k],
                         static_cast<Single>(10 * (k - 5)), line.footing_percentile[k - 5]})
        .end_line();
  }
}

// The report counts its lines for the screen's paging (count_report_line)
// as it always has: the phase rows, the waist tower's line, the thunder-day
// line and the footing heading are printed uncounted, so a line of many
// phases runs past the page before the report waits for a key. The review's
// and the summary's golden screens hold that paging.

// The line name, the counts and the tables of phases and shield wires.
void print_conductor_tables(ProgramState& state, OutputChannel& out) {
  const LineData& line = state.line;
  Print(out).text("LINE NAME IS ").text(line.line_name).end_line();
  count_report_line(state);
  Print(out)
      .text("#CONDS=")
      .number(line.phase_count)
      .tab(40)
      .text("#SW=")
      .number(line.shield_wire_count)
      .end_line();
  count_report_line(state);
  Print(out).text("COND #   X DIST   HEIGHT   INS LN   PH VLT  PH ANGL ACDC").end_line();
  count_report_line(state);
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    Print(out)
        .using_template(PHASE_TEMPLATE,
                        {i, line.phase_x[i], line.phase_height[i], line.insulation_length[i],
                         line.phase_voltage[i], line.phase_angle[i], line.phase_kind[i]})
        .end_line();
  }
  Print(out).text("SHIELDWIRE #   X DIST   HEIGHT").end_line();
  count_report_line(state);
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int j = 1; j <= wires; ++j) {
    Print(out)
        .using_template(SHIELD_WIRE_TEMPLATE,
                        {j, line.shield_wire_x[j], line.shield_wire_height[j]})
        .end_line();
    count_report_line(state);
  }
}

// The diameters and sags of the wires, the span, the bundle and a waist
// tower's top.
void print_wire_and_tower_values(ProgramState& state, OutputChannel& out) {
  const LineData& line = state.line;
  Print(out)
      .text("OHGW DIA")
      .number(line.shield_wire_diameter)
      .tab(20)
      .text("OHGW SAG")
      .number(line.shield_wire_sag)
      .tab(47)
      .text("SPAN")
      .number(line.span_length)
      .end_line();
  count_report_line(state);
  Print(out)
      .text("COND DIA")
      .number(line.conductor_diameter)
      .tab(20)
      .text("COND SAG")
      .number(line.conductor_sag)
      .tab(47)
      .text("# SUBCOND")
      .number(line.subconductor_count)
      .tab(62)
      .text("BUND SP")
      .number(line.subconductor_spacing)
      .end_line();
  count_report_line(state);
  if (line.tower_type == WAIST_TOWER) {
    Print(out)
        .text("TWR-TOP DIA")
        .number(line.tower_top_diameter)
        .tab(20)
        .text("MID-TOP HT")
        .number(line.mid_to_top)
        .end_line();
  }
}

// The exposed conductors to evaluate and the shield wire nearest each.
void print_exposed_conductors(ProgramState& state, OutputChannel& out) {
  const LineData& line = state.line;
  Print(out).text("# OF EXPOSED CONDUCTORS FOR EVALUATION =").number(line.exposed_count).end_line();
  count_report_line(state);
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  Print conductors(out);
  conductors.text("CONDUCTORS ARE:");
  for (int k = 1; k <= exposed; ++k) conductors.tab(5 * k + 20).number(line.exposed_phase[k]);
  conductors.end_line();
  count_report_line(state);
  Print shields(out);
  shields.text("CRSPD OHGW ARE :");
  for (int k = 1; k <= exposed; ++k) shields.tab(5 * k + 20).number(line.nearest_shield[k]);
  shields.end_line();
  count_report_line(state);
}

}  // namespace

void print_data_report(ProgramState& state, OutputChannel& out) {
  const LineData& line = state.line;
  print_conductor_tables(state, out);
  print_wire_and_tower_values(state, out);
  print_exposed_conductors(state, out);
  Print(out)
      .text("THUNDER DAY LEVEL")
      .number(line.thunder_days)
      .tab(40)
      .text("ENGLISH(1) OR METRIC(2)")
      .number(line.unit_system)
      .end_line();
  Print(out).text("FOOTING RESISTANCE DIST'N").end_line();
  if (names_screen_device(state.report_device)) {
    print_footing_table_on_screen(state, out);
  } else {
    print_footing_table_on_printer(line, out);
  }
}

void show_data_review(ProgramState& state) {
  Console& con = state.console;
  state.screen_title = REVIEW_TITLE;
  draw_screen_frame(state);
  state.lines_on_screen = 0;
  state.summary_choice = 1;
  state.report_device = SCREEN_DEVICE;
  state.report_channel = std::make_unique<ScreenChannel>(con);
  print_data_report(state, *state.report_channel);
  state.report_channel.reset();
  con.locate(24, 1);
  con.write("Press any key to continue");
  con.wait_key();
}

void show_data_summary(ProgramState& state) {
  Console& con = state.console;
  while (true) {
    state.screen_title = SUMMARY_TITLE;
    draw_screen_frame(state);
    // Only exactly 1 (screen) or 2 (printer) is a destination.
    while (true) {
      state.summary_choice = ask_number(state, 3, 1, DESTINATION_PROMPT, 1);
      if (state.summary_choice == 1 || state.summary_choice == 2) break;
      con.beep();
    }
    if (state.summary_choice == 1) {
      show_data_review(state);
      return;
    }
    con.locate(10, 1);
    con.write("Make sure the printer is ready and press any key to continue");
    con.new_line();
    con.wait_key();
    state.report_device = PRINTER_DEVICE;
    // Keeps the file channel's own type at hand for the close below, once ownership has moved to
    // the state.
    TextFileChannel* printer = nullptr;
    try {
      std::unique_ptr<TextFileChannel> opened = open_printer(state.start_directory);
      printer = opened.get();
      state.report_channel = std::move(opened);
      write_title_line(state, *printer);
      print_data_report(state, *printer);
    } catch (const RunTimeError&) {
      // The outer loop then redraws the screen and asks again, so the user can choose the screen
      // instead. A channel still held by the state is destroyed when the next one is assigned.
      recover_printer_error(state);
      continue;
    }
    // Must come before the reset, which destroys the channel this pointer refers to.
    printer->close(files_step::close_printer);
    state.report_channel.reset();
    return;
  }
}

}  // namespace taven
