// The printed lines of a calculation run, to any channel: the screen and the
// results file print the same lines from the same functions; where the two
// differ (blank lines, the probability table's extra column) it says so.
#pragma once

#include "calculation/backflash/power_frequency_scan.h"
#include "calculation/backflash/surge_quantities.h"
#include "calculation/backflash/tower_model.h"
#include "calculation/results/final_figures.h"
#include "calculation/shielding/exposed_conductor.h"
#include "calculation/shielding/unshielded_line.h"
#include "text/output_channel.h"

namespace taven {

inline constexpr const char* SHIELDING_TITLE = " S H I E L D I N G   C A L C U L A T I O N ";
inline constexpr const char* BACKFLASH_TITLE = " B A C K T A V E N   C A L C U L A T I O N ";
inline constexpr const char* FINAL_RESULTS_TITLE = " F I N A L   R E S U L T S ";
inline constexpr const char* HAND_CALCULATION_LINE =
    "IN THIS CASE, GOOD SHIELDING CAN ONLY BE ACHIEVED BY HAND CALCULAT.";
inline constexpr const char* BUNDLE_WARNING_LINE =
    "Cannot accept more than 4 conductors, 4 conductor bundle assumed";
inline constexpr const char* PRESS_ANY_KEY_LINE = "Press Any Key to Continue.";

void print_text_line(OutputChannel& out, const char* text);
void print_title_line(OutputChannel& out, const char* title);

// Shielding.
void print_tripout_line(OutputChannel& out, const UnshieldedLine& u);
// The required and actual shield angles in the fixed layout of the screen.
void print_angle_lines(OutputChannel& out, Single conductor, const ConductorExposure& e);
// The same in free format (the earlier build's results file).
void print_free_format_angle_lines(OutputChannel& out, Single conductor,
                                   const ConductorExposure& e);

// Backflash, per footing value.
void print_footing_line(OutputChannel& out, Single footing_resistance);
void print_wave_impedance(OutputChannel& out, const TowerWave& wave);
// The critical-current table (headings and one row per phase); insulator
// voltages and critical currents are shown cut down to hundredths.
void print_critical_current_table(OutputChannel& out, const TowerVoltages& v,
                                  const SurgeQuantities& q, const FlashoverVoltages& flashover);
// The screen's probability table: probability by phase, then an empty line.
void print_screen_probabilities(OutputChannel& out, const PowerFrequencyScan& scan);
// The results file's: with the average critical current, a blank line and
// a rule of 80 dashes.
void print_file_probabilities(OutputChannel& out, const PowerFrequencyScan& scan,
                              const PhaseValues& average);

// The final result lines (without the closing key prompt); `blank` is what
// the empty lines hold: nothing on the screen, one blank in the results file.
void print_result_lines(OutputChannel& out, const FinalFigures& f, const char* blank);

}  // namespace taven
