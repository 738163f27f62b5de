// The console: the virtual screen plus the device behind it. Positioned
// printing, the key waits and the tone all go through here.
#pragma once

#include <string>
#include <string_view>

#include "shell/console_device.h"
#include "shell/virtual_screen.h"

namespace taven {

class Console {
 public:
  explicit Console(ConsoleDevice& device) : device_(device) {}

  VirtualScreen& screen() { return screen_; }
  const VirtualScreen& screen() const { return screen_; }
  ConsoleDevice& device() { return device_; }

  void cls() { screen_.clear(); }
  void locate(int row, int col) { screen_.locate(row, col); }
  int cursor_row() const { return screen_.cursor_row(); }
  int cursor_col() const { return screen_.cursor_col(); }
  void write(std::string_view text) { screen_.put_text(text); }
  void new_line() { screen_.new_line(); }

  // Waits for one key press without echo and returns it.
  int wait_key() { return device_.read_key(screen_); }
  void beep() { device_.beep(); }
  ClockReading now() { return device_.now(); }

 private:
  ConsoleDevice& device_;
  VirtualScreen screen_;
};

}  // namespace taven
