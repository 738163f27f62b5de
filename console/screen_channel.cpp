/*
 * Passes channel output on to the console, whose 1-based cursor column gives the 0-based count.
 */
#include "console/screen_channel.h"

#include "console/console.h"

namespace taven {

void ScreenChannel::write(std::string_view text) {
  console_.write(text);
}
void ScreenChannel::end_line() {
  console_.new_line();
}
int ScreenChannel::column() const {
  return console_.cursor_col() - 1;
}

}  // namespace taven
