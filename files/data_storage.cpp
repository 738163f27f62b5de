#include "files/data_storage.h"

#include <filesystem>
#include <memory>
#include <string>

#include "files/drive_map.h"
#include "files/load_dialog.h"
#include "files/steps.h"
#include "shell/line_input.h"
#include "shell/run_time_error.h"
#include "shell/screen_frame.h"

namespace taven {

namespace {

constexpr const char* STORAGE_TITLE = " D A T A   S T O R A G E ";
constexpr const char* SAVE_DATA_QUESTION = "Do you want to SAVE this data to a DISK FILE? (Y/N)";
constexpr const char* SAVE_OUTPUT_QUESTION = "Do you want to SAVE output to a DISK FILE? (Y/N)";
constexpr const char* FILE_NAME_PROMPT = "Enter the DISK FILE NAME <filenm.ext>";

bool is_yes(const std::string& answer) {
  return answer == "Y" || answer == "y";
}

// The file name at the cursor's row. Enter alone (an empty name) is answered
// with the beep and asked again on the same row: a file without a name
// cannot be created, and ending the program there would lose the unsaved
// line data.
std::string ask_file_name(ProgramState& state) {
  Console& con = state.console;
  const int row = con.cursor_row();
  while (true) {
    std::string name = input_item(con, FILE_NAME_PROMPT);
    if (!name.empty()) return name;
    con.beep();
    con.locate(row, 1);
    con.write(std::string(SCREEN_COLS, ' '));
    con.locate(row, 1);
  }
}

}  // namespace

void open_results_file(ProgramState& state) {
  state.output_to_file = 1;
  state.full_path = state.data_drive + ":" + state.file_name;
  const auto path =
      host_path(state.start_directory, state.full_path, files_step::results_file_name);
  // A folder of the typed name that does not exist is a path not found.
  std::error_code ec;
  if (!std::filesystem::is_directory(path.parent_path(), ec))
    raise_error(files_step::create_results_file, error_code::path_not_found);
  state.results_file = std::make_unique<TextFileChannel>(path, TextFileChannel::Mode::create,
                                                         files_step::create_results_file,
                                                         files_step::write_results_file);
}

void run_data_storage(ProgramState& state) {
  state.screen_title = STORAGE_TITLE;
  draw_screen_frame(state);
  state.yes_no = ask_text(state, 3, 1, SAVE_DATA_QUESTION, "Y");
  if (is_yes(state.yes_no)) {
    state.file_name = ask_file_name(state);
    state.yes_no = "Y";
    save_line_data(state);
  }
  state.yes_no = ask_text(state, 6, 1, SAVE_OUTPUT_QUESTION, "Y");
  if (is_yes(state.yes_no)) {
    state.file_name = ask_file_name(state);
    state.yes_no = "Y";
    state.output_to_file = 0;
    open_results_file(state);
  }
}

}  // namespace taven
