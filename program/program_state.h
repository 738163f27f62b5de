// The program's whole state: the line data set and the run-wide state that
// the screens, dialogs and calculation stages read and write. Every procedure
// receives it by reference; nothing is held in hidden globals.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "calculation/results/run_sequence.h"
#include "console/console.h"
#include "console/screen_channel.h"
#include "core/build_profile.h"
#include "files/text_file_channel.h"
#include "linedata/line_data.h"
#include "text/output_channel.h"

namespace taven {

struct ProgramState {
  ProgramState(Console& console_, const BuildProfile& build_, std::filesystem::path start_dir)
      : console(console_),
        screen_out(console_),
        build(build_),
        start_directory(std::move(start_dir)) {}

  Console& console;
  ScreenChannel screen_out;  // plain printing at the cursor
  const BuildProfile& build;
  // Drives A to D map to its subdirectories of that letter, when they exist,
  // otherwise to it; the printer file LPT1.PRN is written there.
  std::filesystem::path start_directory;

  LineData line;
  // The data set as it was last loaded or saved (none before the first load
  // or save), and, while a calculation run holds the data set converted to
  // metric units, the data set in the user's units: what a recovery save
  // compares and writes.
  std::optional<LineData> stored_line;
  std::optional<LineData> line_in_user_units;
  // The recovery file written during this run, which a later rescue may
  // replace.
  std::filesystem::path recovery_file;

  // Run-wide state.
  std::string data_drive;                         // "A" to "D"
  Single beta = 0;                                // BETA kept from one run to the next
  bool writing_results_file = false;              // the run's figures go to results_file too
  std::unique_ptr<TextFileChannel> results_file;  // open while writing_results_file

  // Screen frame and report paging.
  std::string screen_title;
  Single title_pad = 0;
  Single lines_on_screen = 0;
  std::string report_device;
  std::unique_ptr<OutputChannel> report_channel;  // open only during a summary

  // File dialogs and data storage.
  std::string load_answer;  // typed at the load dialog: a file name, or "!" for the list
  std::string file_name;
  std::string full_path;
  std::string storage_answer;  // typed at a data storage question: "Y", "N" or blank
  Single message_row = 0;      // where the load dialog's messages start
  Single summary_choice = 0;

  // The figures a calculation run hands from stage to stage (strokes to the
  // line, shield wire height at the tower, the shielding failure and
  // backflashover rates) and the final figures.
  RunFigures rates;
};

}  // namespace taven
