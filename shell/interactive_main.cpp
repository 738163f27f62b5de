/*
 * Runs an interactive session from terminal set-up to exit status: the status of run_program, 1
 * when the directory or terminal cannot be had, 70 for an unexpected exception.
 */
#include "shell/interactive_main.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "shell/console.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "shell/terminal_device.h"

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
    // The inner try lies within the lifetime of the terminal, so finish() can run before an error
    // text is printed.
    try {
      ProgramState state(console, build, start_dir);
      status = run_program(state);
    } catch (const ProgramInterrupted& interrupted) {
      // The shell convention for a signal: SIGINT, number 2, gives 130.
      status = 128 + interrupted.signal_number();
    } catch (const std::exception& unexpected) {
      terminal.finish(console.screen());
      std::fprintf(stderr, "\n%.*s: internal error: %s\n",
                   static_cast<int>(build.program_name.size()), build.program_name.data(),
                   unexpected.what());
      return 70;
    }
    terminal.finish(console.screen());
    return status;
  } catch (const std::exception& no_terminal) {
    std::fprintf(stderr, "%s\n", no_terminal.what());
    return 1;
  }
}

}  // namespace taven
