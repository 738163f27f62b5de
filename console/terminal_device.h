// The console device on a real terminal (ncurses). This module owns the
// terminal: it is the only code that changes the terminal's modes, and it
// restores them on every way out (normal end, run-time error, SIGINT, SIGTERM,
// SIGHUP and SIGQUIT, and the crash signals, which are then raised again).
// Keys are read whole (console/key_decoder); every cell reaches the terminal
// as one printable character (console/screen_glyphs).
#pragma once

#include <stdexcept>

#include "console/console_device.h"

namespace taven {

// Ctrl-C (or SIGINT, SIGTERM, SIGHUP, SIGQUIT) while the program waits for a
// key: the program ends as DOS Ctrl-Break ended it.
class ProgramInterrupted : public std::runtime_error {
 public:
  explicit ProgramInterrupted(int signal_number)
      : std::runtime_error("interrupted"), signal_number_(signal_number) {}
  int signal_number() const { return signal_number_; }

 private:
  int signal_number_;
};

// Ends the program by the signal's default action (SIGQUIT's, once the
// terminal was given back), as if the signal had not been caught.
[[noreturn]] void end_by_signal(int signal_number);

class TerminalDevice : public ConsoleDevice {
 public:
  // Takes over the terminal; throws std::runtime_error when there is none.
  TerminalDevice();
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void present(const VirtualScreen& screen) override;
  int read_key(const VirtualScreen& screen) override;
  void beep() override;
  ClockReading now() override;

  // Gives the terminal back and leaves the last screen in view on it, with
  // the cursor where the program's cursor was.
  void finish(const VirtualScreen& last_screen);

 private:
  bool large_enough() const;
  void wait_until_large_enough(const VirtualScreen& screen);
  bool active_ = false;
  void* screen_ = nullptr;  // the ncurses SCREEN
};

}  // namespace taven
