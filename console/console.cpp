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
  if (last_answer_.empty()) return;
  const auto [first_row, first_col] = last_answer_.front();
  if (first_row == row && first_col == col && answer_scrolls_ == screen_.scroll_count()) {
    for (const auto& [r, c] : last_answer_) screen_.set_cell(r, c, ' ');
  }
  last_answer_.clear();
}

}  // namespace taven
