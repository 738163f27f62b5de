// What the console needs from the outside world: showing the virtual screen,
// reading keys, the tone and the clock. Two implementations: the terminal
// (console/terminal_device) and the script used by tests (console/script_device).
#pragma once

#include <string>

#include "console/virtual_screen.h"

namespace taven {

// Key codes: printable characters as themselves, and these.
namespace key {
inline constexpr int enter = '\r';
inline constexpr int backspace = 8;
inline constexpr int escape = 27;
inline constexpr int other = 256;  // any key without a character (arrows, F-keys, Alt+key)
// F12, Ctrl-P or the Print key: the screen is appended to the printer.
inline constexpr int print_screen = 257;
}  // namespace key

struct ClockReading {
  std::string date;  // mm-dd-yyyy
  std::string time;  // hh:mm:ss
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Makes the screen visible as it now stands (called before every key read
  // and at the end of the program).
  virtual void present(const VirtualScreen& screen) = 0;
  // Blocks until a key is pressed.
  virtual int read_key(const VirtualScreen& screen) = 0;
  virtual void beep() = 0;
  virtual ClockReading now() = 0;
};

}  // namespace taven
