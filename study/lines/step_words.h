// The words of every step that can fail, from each subsystem's table
// (linedata, files, the shielding, backflash and results calculations), and
// the message of a step and a code in them.
#pragma once

#include <span>
#include <string>

#include "core/error_words.h"

namespace taven::study {

// Every step's words, the subsystems in the order of their step numbers.
std::span<const StepWords> all_step_words();

// What failed and what to check: "critical current at 6 µs: division by
// zero; enter a footing resistance above 0".
std::string error_in_words(int step, int code);

}  // namespace taven::study
