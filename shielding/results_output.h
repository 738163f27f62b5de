// The results file as the calculation stages write it: open only while
// output_to_file is 1.
#pragma once

#include "shell/output_channel.h"
#include "shell/program_state.h"

namespace taven {

// The open results file, or nullptr when the run keeps no results file.
inline OutputChannel* results_output(ProgramState& state) {
  if (state.output_to_file != 1 || !state.results_file) return nullptr;
  return state.results_file.get();
}

}  // namespace taven
