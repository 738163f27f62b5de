/*
 * Shows an error, waits for a key where the program can go on, and puts the screen and state back
 * so that the caller can ask again. The two ending paths instead save unsaved line data and drop
 * the open channels. The recover functions only prepare the retry; the loop that repeats the
 * question is in the calling dialog.
 */
#include "program/error_trap.h"

#include "files/file_errors.h"
#include "program/recovery_file.h"
#include "program/screen_frame.h"
#include "text/basic_print.h"

namespace taven {

void recover_file_name_error(ProgramState& state) {
  Console& con = state.console;
  con.beep();
  con.new_line();
  con.write("FILE NOT FOUND OR MISTYPED");
  // The 26 characters of the message and 53 blanks make 79, one short of a full row, so the cursor
  // is still on the message's row when it is read next.
  con.write(std::string(53, ' '));
  const int message_row = con.cursor_row();
  const long scrolls_at_message = con.screen().scroll_count();
  con.new_line();
  con.new_line();
  con.write("Press any key to continue");
  con.write(std::string(53, ' '));
  con.wait_key();
  // state.message_row is the row where the dialog resumes; the local message_row is where the
  // message was printed.
  if (state.message_row <= 22) {
    con.locate(con.cursor_row(), 1);
    con.write(std::string(80, ' '));
    // Near the bottom the key message scrolls the file message up.
    const int moved = static_cast<int>(con.screen().scroll_count() - scrolls_at_message);
    // With the message printed at row 23 and one scroll since, it now stands at row 22. A result
    // below 1 means it has left the screen and there is nothing to blank.
    if (message_row - moved >= 1) {
      con.locate(message_row - moved, 1);
      con.write(std::string(80, ' '));
    }
  } else {
    con.cls();
    state.message_row = 1;
    draw_screen_frame(state);
  }
  state.load_answer.assign(1, '!');  // not = "!": GCC 12 misreports -Wrestrict there
  con.locate(static_cast<int>(to_whole(state.message_row)), 1);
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
  // This destroys the channel that the summary's plain printer pointer refers to, so the summary
  // must start over and open a new one.
  state.report_channel.reset();
}

void recover_save_error(ProgramState& state, const RunTimeError& error, std::string_view what) {
  Console& con = state.console;
  con.beep();
  con.new_line();
  const int message_row = con.cursor_row();
  std::string message = save_error_words(what, error);
  // Pads a short message and cuts a long one, so it takes exactly one row and the blanking below
  // covers it.
  message.resize(79, ' ');
  con.write(message);
  con.new_line();
  con.new_line();
  const int key_row = con.cursor_row();
  con.write("Press any key to continue");
  con.write(std::string(53, ' '));
  con.wait_key();
  for (const int row : {key_row, message_row}) {
    con.locate(row, 1);
    con.write(std::string(79, ' '));
  }
  con.locate(message_row, 1);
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
  state.writing_results_file = false;
}

void terminate_with_recovery(ProgramState& state, const RunTimeError& error) {
  // Saving comes before any screen output, but its outcome is printed last because the termination
  // message clears the screen.
  const RecoveryOutcome recovery = save_recovery_file(state);
  show_termination_message(state, error);
  if (recovery.needed) Print(state.screen_out).text(recovery_message(recovery)).end_line();
}

bool recover_after_interrupt(ProgramState& state) {
  // Files still open are closed first, as at the termination message.
  state.results_file.reset();
  state.report_channel.reset();
  const RecoveryOutcome recovery = save_recovery_file(state);
  // With nothing to save the screen stays untouched, though the channels are already closed.
  if (!recovery.needed) return false;
  Console& con = state.console;
  std::string line = recovery_message(recovery);
  line.resize(79, ' ');
  con.locate(SCREEN_ROWS, 1);
  con.write(line);
  // Uses the unpadded length: after a message of 40 characters the cursor stands at column 41, not
  // after the blanks.
  con.locate(SCREEN_ROWS, static_cast<int>(recovery_message(recovery).size()) + 1);
  return true;
}

}  // namespace taven
