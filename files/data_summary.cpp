#include "files/data_summary.h"
namespace taven {
void show_data_review(ProgramState&) {}  // not built yet
void show_data_summary(ProgramState& state) {
  state.console.beep();
}
}  // namespace taven
