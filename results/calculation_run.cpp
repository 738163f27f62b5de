#include "results/calculation_run.h"
namespace taven {
void run_calculation(ProgramState& state) {
  state.console.beep();
}  // not built yet
}  // namespace taven
