// The order of a calculation run, written once: the shielding stage, the
// backflash stage over the ten footing values and the final figures, each
// step's figures reported to an observer.
#pragma once

#include "calculation/results/final_figures.h"
#include "calculation/results/run_observer.h"
#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

// The figures handed from stage to stage, and the run's outcome.
struct RunFigures {
  bool unshielded = false;          // no shield wires: the shielding rate is the tripout rate
  bool hand_calculation = false;    // an exposed conductor's geometry could not be treated
  Single beta{};                    // BETA used (0 when no conductor was evaluated)
  Single strokes_to_line{};         // per 100 km per year
  Single sw_tower_height{};         // lines with shield wires
  Single shielding_failure_rate{};  // before the cut of the final results
  Single backflash_rate{};
  FinalFigures final;
};

// `line` in metres and millimetres (a data set converted by to_metric_units).
// Each stage raises RunTimeError at the step of an arithmetic fault.

// Sets unshielded, hand_calculation, beta, strokes_to_line, sw_tower_height
// (lines with shield wires) and shielding_failure_rate.
void run_shielding_sequence(const LineData& line, const FormulaSwitches& formulas,
                            RunObserver& observer, RunFigures& rates);

// Reads strokes_to_line and sw_tower_height; sets backflash_rate (0 for a
// line without shield wires).
void run_backflash_sequence(const LineData& line, const FormulaSwitches& formulas,
                            RunObserver& observer, RunFigures& rates);

// Reads backflash_rate and shielding_failure_rate; sets final.
void run_final_sequence(RunObserver& observer, RunFigures& rates);

// The three in order.
RunFigures run_line_sequence(const LineData& line, const FormulaSwitches& formulas,
                             RunObserver& observer);

// The BETA of a run without the dialogue: the given value, or the guess for 0.
Single given_or_guessed_beta(Single given, Single conductor_avg_height);

}  // namespace taven
