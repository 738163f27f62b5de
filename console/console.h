// The console: the virtual screen plus the device behind it. Positioned
// printing, the key waits and the tone all go through here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_device.h"
#include "console/virtual_screen.h"

namespace taven {

// Prints the screen as it is shown; false when the printer cannot be written.
using ScreenPrinter = std::function<bool(const VirtualScreen&)>;

// The cells an answer was echoed to, in typing order.
using EchoCells = CellList;

class Console {
 public:
  explicit Console(ConsoleDevice& device) : device_(device) {}

  VirtualScreen& screen() { return screen_; }
  const VirtualScreen& screen() const { return screen_; }
  ConsoleDevice& device() { return device_; }

  void cls() {
    screen_.clear();
    last_answer_.clear();
  }
  void locate(int row, int col) { screen_.locate(row, col); }
  int cursor_row() const { return screen_.cursor_row(); }
  int cursor_col() const { return screen_.cursor_col(); }
  void write(std::string_view text) { screen_.put_text(text); }
  void new_line() { screen_.new_line(); }

  // Waits for one key press without echo and returns it. The print-screen
  // key is no answer: it prints the screen (the beep when the printer
  // cannot be written) and the wait goes on.
  int wait_key() { return read_key(); }
  int read_key();
  void beep() { device_.beep(); }
  ClockReading now() { return device_.now(); }

  void set_screen_printer(ScreenPrinter printer) { printer_ = std::move(printer); }

  // The last typed answer, kept so that the same question asked again at
  // its place (after a refused answer) can blank it first: `row`, `col`
  // where the question began (its prompt) when the screen had scrolled
  // `scrolls` times, `cells` where the answer stands now, after the line
  // end that took it (the answer and that line end may have scrolled it).
  void remember_answer(int row, int col, long scrolls, EchoCells cells) {
    answer_row_ = row;
    answer_col_ = col;
    question_scrolls_ = scrolls;
    last_answer_ = std::move(cells);
    answer_scrolls_ = screen_.scroll_count();
  }
  // Whether the last answer held typed characters (Enter alone holds none),
  // until the next question.
  bool last_answer_typed() const { return !last_answer_.empty(); }
  // Blanks the last answer, wherever it now stands, when its question began
  // at row, col (as the screen stands now, or as it stood then) and nothing
  // has scrolled the screen since the answer; forgets it.
  void blank_answer_at(int row, int col);

 private:
  ConsoleDevice& device_;
  VirtualScreen screen_;
  ScreenPrinter printer_;
  EchoCells last_answer_;
  int answer_row_ = 0;
  int answer_col_ = 0;
  long question_scrolls_ = 0;
  long answer_scrolls_ = 0;
};

}  // namespace taven
