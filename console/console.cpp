#include "console/console.h"

namespace taven {

int Console::read_key() {
  while (true) {
    const int k = device_.read_key(screen_);
    if (k != key::print_screen) return k;
    if (!printer_ || !printer_(screen_)) device_.beep();
  }
}

void Console::blank_answer_at(int row, int col) {
  // Output that scrolled the screen after the answer (a list, a message)
  // means another question, not the same one asked again.
  const std::pair<int, int> asked_then{answer_row_, answer_col_};
  const std::pair<int, int> asked_now = screen_.where_now(asked_then, question_scrolls_);
  const std::pair<int, int> asked{row, col};
  if ((asked == asked_now || asked == asked_then) && answer_scrolls_ == screen_.scroll_count()) {
    for (const auto& [r, c] : last_answer_) screen_.set_cell(r, c, ' ');
  }
  last_answer_.clear();
}

}  // namespace taven
