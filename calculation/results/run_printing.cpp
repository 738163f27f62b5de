/*
 * Formats every line of a run onto whichever channel the caller passes. Fixed columns come from
 * templates whose fields are filled in the order of the value list, while the tripout and
 * free-format angle lines chain text and numbers without a template. No state is kept, so the
 * caller's order of calls decides the layout, and the loops over phases count from 1 as the phase
 * arrays do.
 */
#include "calculation/results/run_printing.h"

#include <string>

#include "text/basic_print.h"
#include "text/title_line.h"

namespace taven {

namespace {

// The required and actual lines keep their fields in the same columns, so the two angles stand one
// below the other.
constexpr const char* REQUIRED_ANGLE_LINE =
    "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR ##  IS =  ####.##  DEGREES";
constexpr const char* ACTUAL_ANGLE_LINE =
    "THE ACTUAL SHIELD ANGLE FOR CONDUCTOR   ##  IS =  ####.##  DEGREES";

constexpr const char* FOOTING_LINE = "Footing RESISTANCE   = ####.##   Ohms.";
constexpr const char* WAVE_IMPEDANCE_LINE = "Tower WAVE IMPEDANCE = ####.##   Ohms.";
// Column positions here must match TABLE_ROW; widening a field there means shifting all four
// heading lines.
constexpr const char* TABLE_HEADINGS[] = {
    "Cond.   Coupling   Flashover  Insulator   Flashover  Insulator   Critical",
    " No.     Factor     Voltage    Voltage     Voltage    Voltage    Current",
    "                    at 2 us    at 2 us     at 6 us    at 6 us",
    "                      (kV)     (kV/kA)       (kV)     (kV/kA)     (kA)"};
// Seven fields, filled in order: phase number, coupling factor, flashover and insulator voltage at
// 2 µs, the same pair at 6 µs, and the critical current. A value added to or dropped from the list
// in print_critical_current_table needs the same change here.
constexpr const char* TABLE_ROW =
    " ##      #.####       ####      ##.##        ####      ##.##      ###.##";
constexpr const char* PROBABILITY_LINE = "The PROBABILITY of BACKFLASHOVER by each PHASE is:";
constexpr const char* SCREEN_PROBABILITY_HEADING = " Cond. No.      Probability (%)";
constexpr const char* FILE_PROBABILITY_HEADING =
    " Cond. No.      Probability (%)       Average Critical Current(kA)";
constexpr const char* SCREEN_PROBABILITY_ROW = "   ##              ###.#";
// The screen row with one more field, so the first two columns agree on both channels.
constexpr const char* FILE_PROBABILITY_ROW =
    "   ##              ###.#                       ###.##";

// Shared by the three results. Its leading blanks put the equals sign under that of the per-km
// line above it.
constexpr const char* MI_LINE = "                         = ###.###  FLASHOVERS/100 MI-YEARS";

}  // namespace

void print_text_line(OutputChannel& out, const char* text) {
  Print(out).text(text).end_line();
}

// The title goes through title_line first and is then written directly, without a Print object.
void print_title_line(OutputChannel& out, const char* title) {
  out.write(title_line(title));
  out.end_line();
}

void print_tripout_line(OutputChannel& out, const UnshieldedLine& u) {
  Print(out)
      .text("With No Shield Wires, the Tripout Rate Is")
      .number(u.tripout_rate)
      .text(" Per 100 km-yr.")
      .end_line();
}

void print_angle_lines(OutputChannel& out, Single conductor, const ConductorExposure& e) {
  Print(out).using_template(REQUIRED_ANGLE_LINE, {conductor, e.required_angle_degrees}).end_line();
  Print(out).using_template(ACTUAL_ANGLE_LINE, {conductor, e.actual_angle_degrees}).end_line();
}

// The extra blanks in the second text make both lead texts 40 characters long, so the conductor
// number starts in the same column on both lines. What follows it shifts with the width of the
// printed numbers.
void print_free_format_angle_lines(OutputChannel& out, Single conductor,
                                   const ConductorExposure& e) {
  Print(out)
      .text("THE SHIELD ANGLE REQUIRED FOR CONDUCTOR ")
      .number(conductor)
      .text(" IS ")
      .number(e.required_angle_degrees)
      .text(" DEGREES")
      .end_line();
  Print(out)
      .text("THE ACTUAL SHIELD ANGLE FOR CONDUCTOR   ")
      .number(conductor)
      .text(" IS ")
      .number(e.actual_angle_degrees)
      .text(" DEGREES")
      .end_line();
}

void print_footing_line(OutputChannel& out, Single footing_resistance) {
  Print(out).using_template(FOOTING_LINE, {footing_resistance}).end_line();
}

void print_wave_impedance(OutputChannel& out, const TowerWave& wave) {
  Print(out).using_template(WAVE_IMPEDANCE_LINE, {wave.tower_wave_impedance}).end_line();
}

void print_critical_current_table(OutputChannel& out, const TowerVoltages& v,
                                  const SurgeQuantities& q, const FlashoverVoltages& flashover) {
  for (const char* heading : TABLE_HEADINGS) print_text_line(out, heading);
  for (int j = 1; j <= flashover.phases; ++j) {
    // Insulator voltages and the critical current are cut before they reach the template, so
    // 12.349 goes in as 12.34. The coupling factor and flashover voltages go in uncut.
    Print(out)
        .using_template(TABLE_ROW,
                        {j, q.coupling_factor[j], flashover.at_2us[j],
                         cut_to_hundredths(v.insulator_voltage_2us[j]), flashover.at_6us[j],
                         cut_to_hundredths(v.insulator_voltage_6us[j]),
                         cut_to_hundredths(v.critical_current[j])})
        .end_line();
  }
}

void print_screen_probabilities(OutputChannel& out, const PowerFrequencyScan& scan) {
  print_text_line(out, PROBABILITY_LINE);
  print_text_line(out, SCREEN_PROBABILITY_HEADING);
  for (int j = 1; j <= scan.phases; ++j) {
    Print(out)
        .using_template(SCREEN_PROBABILITY_ROW, {j, scan.backflash_probability[j]})
        .end_line();
  }
  // Ends a line with nothing in it, where the file's table writes a line holding one blank.
  out.end_line();
}

void print_file_probabilities(OutputChannel& out, const PowerFrequencyScan& scan,
                              const PhaseValues& average) {
  print_text_line(out, PROBABILITY_LINE);
  print_text_line(out, FILE_PROBABILITY_HEADING);
  // The phase count comes from the scan, and the same index reads the averages, so both must
  // belong to the same footing value.
  for (int j = 1; j <= scan.phases; ++j) {
    Print(out)
        .using_template(FILE_PROBABILITY_ROW, {j, scan.backflash_probability[j], average[j]})
        .end_line();
  }
  print_text_line(out, " ");
  Print(out).text(std::string(80, '-')).end_line();
}

// Prints three pairs of per-km and per-mile figures between two rows of stars. The figures arrive
// already cut where they need to be, so none is cut again here. An empty `blank` gives empty
// lines; a single blank gives lines of one character.
void print_result_lines(OutputChannel& out, const FinalFigures& f, const char* blank) {
  const std::string stars(65, '*');
  Print(out).text(stars).end_line();
  Print(out).text(blank).end_line();
  Print(out)
      .using_template("  THE BACKFLASHOVER RATE = ###.###  FLASHOVERS/100 KM-YEARS",
                      {f.backflash_km})
      .end_line();
  Print(out).using_template(MI_LINE, {f.backflash_mi}).end_line();
  Print(out).text(blank).end_line();
  Print(out).text("  THE SHIELDING FAILURE").end_line();
  Print(out)
      .using_template("          FLASHOVER RATE = ###.###  FLASHOVERS/100 KM-YEARS",
                      {f.shielding_km})
      .end_line();
  Print(out).using_template(MI_LINE, {f.shielding_mi}).end_line();
  Print(out).text(blank).end_line();
  Print(out)
      .using_template("  TOTAL FLASHOVER RATE   = ###.###  FLASHOVERS/100 KM-YEARS", {f.total_km})
      .end_line();
  Print(out).using_template(MI_LINE, {f.total_mi}).end_line();
  Print(out).text(blank).end_line();
  Print(out).text(stars).end_line();
}

}  // namespace taven
