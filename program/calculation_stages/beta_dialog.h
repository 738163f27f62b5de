// The BETA dialog of the shielding stage: the ratio of the striking distance
// to ground to that to a wire, kept from one run to the next.
#pragma once

#include "program/program_state.h"

namespace taven {

// Asks for BETA at row 3 (current value state.beta). An answer of 0 offers
// the guess from the first exposed conductor's average height, to accept or
// replace.
void hold_beta_dialog(ProgramState& state, Single conductor_avg_height);

}  // namespace taven
