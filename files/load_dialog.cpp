#include "files/load_dialog.h"
namespace taven {
void load_line_data(ProgramState& state) {
  state.console.beep();
}  // not built yet
void save_line_data(ProgramState&) {}
}  // namespace taven
