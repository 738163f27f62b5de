// The whole calculation of one line without the console: the run's sequence
// with an observer that only answers the BETA question.
#pragma once

#include "calculation/results/run_sequence.h"
#include "core/formula_switches.h"
#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven {

// `line` in metres and millimetres (a data set converted by to_metric_units
// for a run). `beta` as typed at the BETA prompt: 0 takes the guess. Raises
// RunTimeError at the step of an arithmetic fault, as the interactive run.
RunFigures compute_line_rates(const LineData& line, Single beta, const FormulaSwitches& formulas);

}  // namespace taven
