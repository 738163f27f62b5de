#include "program/line_entry/edit_line_data.h"

#include "program/line_entry/entry_screens.h"

namespace taven {

// Always the whole sequence, first field to last; screen 2 ends with the
// conductor location display. The caller then shows the main menu again.
void edit_line_data(ProgramState& state) {
  entry_screen_general(state);
  entry_screen_phases(state);
  entry_screen_shielding(state);
  entry_screen_bundle(state);
  entry_screen_tower(state);
}

}  // namespace taven
