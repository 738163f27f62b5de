// The error trap. A run-time error is a RunTimeError exception; where it is
// caught decides the branch: the load dialog recovers from a wrong file name
// (file branch), the summary from a printer failure (printer branch), and
// everything else ends the program with the termination message.
#pragma once

#include <string>
#include <string_view>

#include "core/run_time_error.h"
#include "program/program_state.h"

namespace taven {

// File branch: beep, "FILE NOT FOUND OR MISTYPED", a key, the two message rows
// blanked (or the frame redrawn when message_row is past 22), load_answer = "!",
// cursor at row message_row. The load dialog then resumes at its directory step.
void recover_file_name_error(ProgramState& state);

// Printer branch: beep, "PRINTER ERROR !!!" at row 15, a key; the report
// destination is closed. The summary then starts again.
void recover_printer_error(ProgramState& state);

// Save branch, at the line data save and the results-file name: beep, the
// message with the reason in words and the error code below the cursor,
// "Press any key to continue", a key; then both rows are blanked and the
// cursor stands at column 1 of the message row, where the caller asks for
// the name again. The data set is unchanged.
void recover_save_error(ProgramState& state, const RunTimeError& error, std::string_view what);

// Termination branch: two beeps, the message with the step and the error
// code at row 3, open files closed. The program then ends.
void show_termination_message(ProgramState& state, const RunTimeError& error);

// The termination branch with the recovery save first: when the data set
// holds unsaved data they are saved as RECOVER.DAT, and the line below the
// message says so (or that the save failed).
void terminate_with_recovery(ProgramState& state, const RunTimeError& error);

// Ctrl-C, SIGHUP, SIGTERM or SIGQUIT ended the program: the recovery save,
// and its line at row 25 of the last screen when it was needed (the cursor
// after it). Returns whether a line was written.
bool recover_after_interrupt(ProgramState& state);

}  // namespace taven
