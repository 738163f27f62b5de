// The whole calculation of one line without the console: the same figures,
// step for step, as the interactive run computes and prints.
#pragma once

#include "linedata/line_data.h"
#include "results/final_figures.h"
#include "shell/build_profile.h"
#include "shell/numbers.h"

namespace taven {

struct LineRates {
  bool unshielded = false;          // no shield wires: the shielding rate is the tripout rate
  bool hand_calculation = false;    // an exposed conductor's geometry could not be treated
  Single beta{};                    // BETA used (0 when no conductor was evaluated)
  Single strokes_to_line{};         // per 100 km per year
  Single sw_tower_height{};         // lines with shield wires
  Single shielding_failure_rate{};  // before the cut of the final results
  Single backflash_rate{};
  FinalFigures final;
};

// `line` in metres and millimetres (a data set converted by to_metric_units
// for a run). `beta` as typed at the BETA prompt: 0 takes the guess. Raises
// RunTimeError at the step of an arithmetic fault, as the interactive run.
LineRates compute_line_rates(const LineData& line, Single beta, const BuildProfile& build);

}  // namespace taven
