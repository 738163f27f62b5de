#include "program/interactive_main.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "console/console.h"
#include "console/terminal_device.h"
#include "program/error_trap.h"
#include "program/main_menu.h"
#include "program/program_state.h"

namespace taven {

int run_interactive(const BuildProfile& build) {
  std::error_code ec;
  const std::filesystem::path start_dir = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "%.*s: cannot read the current directory\n",
                 static_cast<int>(build.program_name.size()), build.program_name.data());
    return 1;
  }
  try {
    TerminalDevice terminal;
    Console console(terminal);
    int status = 0;
    int stop_signal = 0;
    try {
      ProgramState state(console, build, start_dir);
      try {
        status = run_program(state);
      } catch (const ProgramInterrupted& interrupted) {
        // The signal handler only recorded the signal; the recovery save is
        // made here, before the terminal is given back.
        stop_signal = interrupted.signal_number();
        status = 128 + stop_signal;
        recover_after_interrupt(state);
      } catch (const std::exception&) {
        // A fault of the program itself: the typed data are saved all the same.
        recover_after_interrupt(state);
        throw;
      }
    } catch (const std::exception& unexpected) {
      terminal.finish(console.screen());
      std::fprintf(stderr, "\n%.*s: internal error: %s\n",
                   static_cast<int>(build.program_name.size()), build.program_name.data(),
                   unexpected.what());
      return 70;
    }
    // The recovery line stays on row 25 with the cursor after it: a line
    // end there would scroll the last screen.
    terminal.finish(console.screen());
    if (stop_signal == SIGQUIT) end_by_signal(SIGQUIT);
    return status;
  } catch (const std::exception& no_terminal) {
    std::fprintf(stderr, "%s\n", no_terminal.what());
    return 1;
  }
}

}  // namespace taven
