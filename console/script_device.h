// The console device for tests and non-interactive runs: keys from a script,
// the screen kept in memory, beeps counted, a fixed clock.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_device.h"

namespace taven {

// Thrown when the program waits for a key and the script has none left.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script has ended") {}
};

class ScriptDevice : public ConsoleDevice {
 public:
  // Keys as characters, one key a byte: '\r' is Enter, '\b' Backspace,
  // '\x1b' Esc.
  explicit ScriptDevice(std::string_view keys = {}) { type(keys); }

  void type(std::string_view keys);
  // One whole key press (key::other, key::print_screen, ...).
  void press(int key) { keys_.push_back(key); }
  // Bytes as a terminal sends them (escape sequences included), made into
  // key presses as the terminal device makes them.
  void send_terminal_bytes(std::string_view bytes);
  // When set, an exhausted script answers every further key wait with Enter
  // instead of ending the run.
  void set_endless_enter(bool on) { endless_enter_ = on; }
  size_t keys_left() const { return keys_.size() - next_; }
  int beeps() const { return beeps_; }
  int key_waits() const { return key_waits_; }

  void present(const VirtualScreen& /*screen*/) override {}
  int read_key(const VirtualScreen& screen) override;
  void beep() override { ++beeps_; }
  ClockReading now() override { return clock_; }

 private:
  std::vector<int> keys_;
  size_t next_ = 0;
  bool endless_enter_ = false;
  int beeps_ = 0;
  int key_waits_ = 0;
  const ClockReading clock_{"01-15-1990", "09:30:00"};
};

}  // namespace taven
