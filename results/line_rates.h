// The whole calculation of one line without the console: the run's sequence
// with an observer that only answers the BETA question.
#pragma once

#include "linedata/line_data.h"
#include "results/run_sequence.h"
#include "shell/formula_switches.h"
#include "shell/numbers.h"

namespace taven {

// `line` in metres and millimetres (a data set converted by to_metric_units
// for a run). `beta` as typed at the BETA prompt: 0 takes the guess. Raises
// RunTimeError at the step of an arithmetic fault, as the interactive run.
LineRates compute_line_rates(const LineData& line, Single beta, const FormulaSwitches& formulas);

}  // namespace taven
