#include "program/file_dialogs/load_dialog.h"

#include <optional>
#include <string>

#include "console/line_input.h"
#include "files/drive_map.h"
#include "files/line_data_file.h"
#include "files/steps.h"
#include "program/error_trap.h"
#include "program/file_dialogs/directory_list.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

constexpr const char* LOAD_TITLE = " I N P U T   F R O M   D I S K   F I L E";
constexpr const char* SAVE_TITLE = " W R I T E   T O   D I S K   F I L E";
constexpr const char* FILE_NAME_PROMPT =
    "Type the FILE NAME as <filenm.ext> and press RETURN.(! for dir)";

char drive_letter(const ProgramState& state) {
  return state.data_drive.empty() ? 'A' : state.data_drive[0];
}

// Where the directory request wrote "Current Drive", so that a list that
// fails can take it away again.
struct DriveHeading {
  int row = 0;
  long scrolls = 0;
};

// The directory request: "Current Drive" two rows below the answer, then the
// list; message_row becomes the row below it.
void list_data_drive(ProgramState& state, DriveHeading& heading) {
  Console& con = state.console;
  con.new_line();
  con.new_line();
  con.write("Current Drive");
  heading = {con.cursor_row(), con.screen().scroll_count()};
  con.new_line();
  show_directory_list(state, drive_directory(state.start_directory, drive_letter(state)));
  state.message_row = static_cast<Single>(con.cursor_row());
}

// After a failed list the question comes back on a clean area: the heading
// of the list goes, wherever scrolling has moved it.
void blank_drive_heading(Console& con, const DriveHeading& heading) {
  const int row = heading.row - static_cast<int>(con.screen().scroll_count() - heading.scrolls);
  if (row < 1) return;
  const int cursor_row = con.cursor_row();
  const int cursor_col = con.cursor_col();
  con.locate(row, 1);
  con.write(std::string(SCREEN_COLS, ' '));
  con.locate(cursor_row, cursor_col);
}

}  // namespace

bool load_line_data(ProgramState& state) {
  Console& con = state.console;
  state.screen_title = LOAD_TITLE;
  draw_screen_frame(state);
  con.new_line();
  con.write("Insert Line Parameter Disk Into DRIVE " + state.data_drive);
  con.new_line();
  con.write("Press any key to continue.");
  con.new_line();
  con.wait_key();

  bool resume_at_list = false;
  DriveHeading heading;
  while (true) {
    if (!resume_at_list) {
      con.new_line();
      const std::optional<std::string> typed = read_typed_line(con, FILE_NAME_PROMPT, true);
      if (!typed) return false;  // Esc: back to the main menu
      state.load_answer = item_of_line(*typed);
      state.message_row = static_cast<Single>(con.cursor_row());
    }
    resume_at_list = false;
    std::optional<LineDataInput> input;
    try {
      if (state.load_answer == "!") {
        list_data_drive(state, heading);
        continue;
      }
      if (state.load_answer.empty()) continue;
      const std::string dos_path = state.data_drive + ":" + state.load_answer;
      input.emplace(host_path(state.start_directory, dos_path, files_step::load_file_name));
    } catch (const RunTimeError&) {
      const bool list_failed = state.load_answer == "!";
      const bool redrawn = state.message_row > 22;  // the recovery clears the screen
      recover_file_name_error(state);
      if (list_failed && !redrawn) blank_drive_heading(con, heading);
      // After a name that cannot be opened the list follows. After a list
      // that failed, the question comes back instead of the same list again,
      // so that a drive without readable entries cannot hold the user in the
      // dialog: Esc there returns to the main menu.
      resume_at_list = !list_failed;
      continue;
    }
    // Reading what the file holds is not covered by the recovery: a damaged
    // file ends the program, with the data set as it was before the load.
    read_line_data_input(*input, state.line);
    state.stored_line = state.line;
    return true;
  }
}

std::filesystem::path save_line_data(ProgramState& state) {
  Console& con = state.console;
  state.screen_title = SAVE_TITLE;
  draw_screen_frame(state);
  con.write("Insert line parameter disk into DRIVE " + state.data_drive);
  con.new_line();
  con.write("Press any key to continue.");
  con.new_line();
  con.wait_key();
  con.new_line();
  const std::string dos_path = state.data_drive + ":" + state.file_name;
  con.write("Saving data to file " + dos_path);
  con.new_line();
  std::filesystem::path path =
      host_path(state.start_directory, dos_path, files_step::save_file_name);
  write_line_data_file(path, state.line);
  state.stored_line = state.line;
  return path;
}

}  // namespace taven
