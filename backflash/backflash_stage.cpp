/*
 * Runs the backflash stage and prints it; the electrical figures come from the functions and the
 * scanner it calls. Each pass of the main loop takes one footing resistance through tower wave,
 * tower voltages with critical currents, and flashover probabilities to average currents and a
 * rate, which is folded into state.backflash_rate. Results are printed as soon as they are ready,
 * to the screen and also to the results file when results_output returns a channel. The flashover
 * voltages, surge quantities and scanner do not depend on the footing value, so the passes share
 * them.
 */
#include "backflash/backflash_stage.h"

#include <optional>
#include <string>

#include "backflash/footing_rate.h"
#include "backflash/power_frequency_scan.h"
#include "backflash/surge_quantities.h"
#include "backflash/tower_model.h"
#include "shell/basic_print.h"
#include "shell/screen_frame.h"
#include "shielding/results_output.h"

namespace taven {

namespace {

constexpr const char* FOOTING_LINE = "Footing RESISTANCE   = ####.##   Ohms.";
constexpr const char* WAVE_IMPEDANCE_LINE = "Tower WAVE IMPEDANCE = ####.##   Ohms.";
constexpr const char* TABLE_HEADINGS[] = {
    "Cond.   Coupling   Flashover  Insulator   Flashover  Insulator   Critical",
    " No.     Factor     Voltage    Voltage     Voltage    Voltage    Current",
    "                    at 2 us    at 2 us     at 6 us    at 6 us",
    "                      (kV)     (kV/kA)       (kV)     (kV/kA)     (kA)"};
// Seven fields, filled in the order of the value list in print_tower_table: conductor, coupling
// factor, flashover and insulator voltage at 2 us, the same pair at 6 us, critical current. The
// spacing matches TABLE_HEADINGS, so change the two together.
constexpr const char* TABLE_ROW =
    " ##      #.####       ####      ##.##        ####      ##.##      ###.##";
constexpr const char* PROBABILITY_LINE = "The PROBABILITY of BACKFLASHOVER by each PHASE is:";
constexpr const char* SCREEN_PROBABILITY_HEADING = " Cond. No.      Probability (%)";
constexpr const char* FILE_PROBABILITY_HEADING =
    " Cond. No.      Probability (%)       Average Critical Current(kA)";
constexpr const char* SCREEN_PROBABILITY_ROW = "   ##              ###.#";
constexpr const char* FILE_PROBABILITY_ROW =
    "   ##              ###.#                       ###.##";

void print_line(OutputChannel& out, const char* text) {
  Print(out).text(text).end_line();
}

// Each line goes to the screen and, when open, to the results file.
void print_wave_impedance(ProgramState& state, const TowerWave& wave) {
  Print(state.screen_out)
      .using_template(WAVE_IMPEDANCE_LINE, {wave.tower_wave_impedance})
      .end_line();
  if (OutputChannel* file = results_output(state))
    Print(*file).using_template(WAVE_IMPEDANCE_LINE, {wave.tower_wave_impedance}).end_line();
}

// The critical-current table; the insulator voltages and critical currents
// are shown cut down to hundredths.
void print_tower_table(ProgramState& state, const TowerVoltages& v, const SurgeQuantities& q,
                       const FlashoverVoltages& flashover) {
  OutputChannel& screen = state.screen_out;
  OutputChannel* file = results_output(state);
  screen.end_line();
  for (const char* heading : TABLE_HEADINGS) print_line(screen, heading);
  // The file gets a line holding one blank where the screen gets an empty line.
  if (file != nullptr) {
    print_line(*file, " ");
    for (const char* heading : TABLE_HEADINGS) print_line(*file, heading);
  }
  // Phases count from 1, so element 0 of the arrays is not read.
  for (int j = 1; j <= flashover.phases; ++j) {
    // One lambda serves both channels, which keeps screen and file rows identical. The cut values
    // exist only in the printout: the scan that follows receives the uncut critical currents from
    // v.
    const auto row = [&](OutputChannel& out) {
      Print(out)
          .using_template(TABLE_ROW,
                          {j, q.coupling_factor[j], flashover.at_2us[j],
                           cut_to_hundredths(v.insulator_voltage_2us[j]), flashover.at_6us[j],
                           cut_to_hundredths(v.insulator_voltage_6us[j]),
                           cut_to_hundredths(v.critical_current[j])})
          .end_line();
    };
    row(screen);
    if (file != nullptr) row(*file);
  }
}

void print_probabilities(ProgramState& state, const PowerFrequencyScan& scan) {
  OutputChannel& screen = state.screen_out;
  screen.end_line();
  print_line(screen, PROBABILITY_LINE);
  print_line(screen, SCREEN_PROBABILITY_HEADING);
  for (int j = 1; j <= scan.phases; ++j) {
    Print(screen)
        .using_template(SCREEN_PROBABILITY_ROW, {j, scan.backflash_probability[j]})
        .end_line();
  }
  screen.end_line();
}

// Separate from print_probabilities because the file also shows the average currents, which are
// computed only after the screen has its table.
void write_probabilities(OutputChannel& file, const PowerFrequencyScan& scan,
                         const PhaseValues& average) {
  print_line(file, " ");
  print_line(file, PROBABILITY_LINE);
  print_line(file, FILE_PROBABILITY_HEADING);
  for (int j = 1; j <= scan.phases; ++j) {
    Print(file)
        .using_template(FILE_PROBABILITY_ROW, {j, scan.backflash_probability[j], average[j]})
        .end_line();
  }
  print_line(file, " ");
  // The rule of 80 dashes closes the file's block for one footing value.
  Print(file).text(std::string(80, '-')).end_line();
}

}  // namespace

void run_backflash_calculation(ProgramState& state) {
  const LineData& line = state.line;
  const Single travel_time = span_travel_time(line);
  state.screen_title = BACKFLASH_TITLE;
  draw_screen_frame(state);
  // The title is written before the shield wire test, so the file has it even when no table
  // follows.
  if (OutputChannel* file = results_output(state)) write_title_line(state, *file);
  // Must come before the early return and the loop: the loop adds to this field, and a rate from
  // an earlier run would otherwise remain in it.
  state.backflash_rate = 0;
  if (line.shield_wire_count == 0) return;

  const FlashoverVoltages flashover = flashover_voltages(line, travel_time, state.build);
  PowerFrequencyScanner scanner(line, flashover.phases, state.build);
  // Stays empty until the first pass fills it; declared outside the loop so that later passes
  // reuse the same quantities.
  std::optional<SurgeQuantities> quantities;
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    const Single footing_resistance = line.footing_percentile[k];
    state.screen_out.end_line();
    Print(state.screen_out).using_template(FOOTING_LINE, {footing_resistance}).end_line();
    if (OutputChannel* file = results_output(state))
      Print(*file).using_template(FOOTING_LINE, {footing_resistance}).end_line();
    // The same for every footing value: computed on the first.
    if (!quantities) quantities = surge_quantities(line, state.sw_tower_height, flashover);
    const SurgeQuantities& q = *quantities;

    const TowerWave wave = tower_wave(q, footing_resistance);
    print_wave_impedance(state, wave);
    const TowerVoltages v = tower_voltages(q, flashover, travel_time, wave, footing_resistance);
    print_tower_table(state, v, q, flashover);

    const PowerFrequencyScan scan = scanner.scan(v.critical_current, v.governing_flashover_voltage);
    print_probabilities(state, scan);
    // Needed without a results file too, since footing_value_rate below takes the averages.
    const PhaseValues average =
        scanner.average_critical_currents(scan, v.critical_current, v.governing_flashover_voltage);
    if (OutputChannel* file = results_output(state)) write_probabilities(*file, scan, average);

    // Combines each phase's probability and average current with strokes_to_line, which must be
    // set before this stage starts.
    const FootingRate rate = footing_value_rate(flashover.phases, scan.backflash_probability,
                                                average, state.strokes_to_line);
    // The running total goes in and comes back with this footing value's share, so it is complete
    // only after the last pass.
    state.backflash_rate = add_footing_value_rate(state.backflash_rate, rate.rate);
  }
  Print(state.screen_out).text("Press Any Key to Continue.").end_line();
  // Waits once, after the last footing value; the tables before it scroll by without a pause.
  state.console.wait_key();
}

}  // namespace taven
