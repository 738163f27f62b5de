/*
 * Sends the shown screen to the printer row by row. The installed key handler calls the copy
 * routine and hands its result to the console, so a printer fault ends as false.
 */
#include "program/screen_print.h"

#include <algorithm>

#include "core/run_time_error.h"
#include "files/printer_channel.h"
#include "files/steps.h"

namespace taven {

bool print_screen_copy(const std::filesystem::path& start_directory, const VirtualScreen& screen) {
  try {
    const auto printer = open_printer(start_directory);
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
      std::string row = screen.row_text(r);
      std::replace(row.begin(), row.end(), '\0', ' ');
      printer->write(row);
      printer->end_line();
    }
    // Closed inside the try, so a fault while closing also gives false.
    printer->close(files_step::close_printer);
    return true;
  } catch (const RunTimeError&) {
    return false;
  }
}

void install_screen_printer(ProgramState& state) {
  const std::filesystem::path start_directory = state.start_directory;
  state.console.set_screen_printer([start_directory](const VirtualScreen& screen) {
    return print_screen_copy(start_directory, screen);
  });
}

}  // namespace taven
