#include "linedata/edit_line_data.h"
namespace taven {
void edit_line_data(ProgramState& state) {
  state.console.beep();
}  // not built yet
}  // namespace taven
