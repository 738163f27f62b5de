/*
 * Shows the message for a run-time error and puts the program state in order for what follows. The
 * two recoveries wait for a key and leave the state ready for the dialog to go on; the termination
 * message does not wait and drops the open files.
 */
#include "shell/error_trap.h"

#include "shell/basic_print.h"
#include "shell/screen_frame.h"

namespace taven {

void recover_file_name_error(ProgramState& state) {
  Console& con = state.console;
  con.beep();
  con.new_line();
  con.write("FILE NOT FOUND OR MISTYPED");
  con.write(std::string(53, ' '));
  const int message_row = con.cursor_row();
  // Taken before the key message, because its new lines may scroll the screen and move the file
  // message away from message_row.
  const long scrolls_at_message = con.screen().scroll_count();
  con.new_line();
  con.new_line();
  con.write("Press any key to continue");
  con.write(std::string(53, ' '));
  con.wait_key();
  if (state.msg_row <= 22) {
    con.locate(con.cursor_row(), 1);
    con.write(std::string(80, ' '));
    // Near the bottom the key message scrolls the file message up.
    const int moved = static_cast<int>(con.screen().scroll_count() - scrolls_at_message);
    // With the message written at row 23 and one scroll since, row 22 is blanked. A result below 1
    // means the message has left the screen, so there is nothing to blank.
    if (message_row - moved >= 1) {
      con.locate(message_row - moved, 1);
      con.write(std::string(80, ' '));
    }
  } else {
    con.cls();
    state.msg_row = 1;
    draw_screen_frame(state);
  }
  state.dir_answer = "!";
  con.locate(static_cast<int>(to_whole(state.msg_row)), 1);
}

void recover_printer_error(ProgramState& state) {
  Console& con = state.console;
  con.beep();
  con.locate(15, 1);
  con.write("PRINTER ERROR !!!");
  con.new_line();
  con.new_line();
  con.write("Press any key to continue");
  con.new_line();
  con.wait_key();
  state.report_channel.reset();
}

void show_termination_message(ProgramState& state, const RunTimeError& error) {
  Console& con = state.console;
  con.beep();
  con.beep();
  con.cls();
  con.locate(3, 1);
  Print(state.screen_out).text("ERROR - PROGRAM TERMINATES - PLEASE CHECK").end_line();
  state.screen_out.end_line();
  Print(state.screen_out)
      .text("ERROR IN LINE")
      .number(static_cast<Single>(error.step()))
      .zone()
      .text("ERROR CODE")
      .number(static_cast<Single>(error.code()))
      .end_line();
  // Files still open are closed; what was written stays.
  state.results_file.reset();
  state.report_channel.reset();
  state.output_to_file = 0;
}

}  // namespace taven
