// The error trap. A run-time error is a RunTimeError exception; where it is
// caught decides the branch: the load dialog recovers from a wrong file name
// (file branch), the summary from a printer failure (printer branch), and
// everything else ends the program with the termination message.
#pragma once

#include "shell/program_state.h"
#include "shell/run_time_error.h"

namespace taven {

// File branch: beep, "FILE NOT FOUND OR MISTYPED", a key, the two message rows
// blanked (or the frame redrawn when msg_row is past 22), dir_answer = "!",
// cursor at row msg_row. The load dialog then resumes at its directory step.
void recover_file_name_error(ProgramState& state);

// Printer branch: beep, "PRINTER ERROR !!!" at row 15, a key; the report
// destination is closed. The summary then starts again.
void recover_printer_error(ProgramState& state);

// Termination branch: two beeps, the message with the step and the error
// code at row 3, open files closed. The program then ends.
void show_termination_message(ProgramState& state, const RunTimeError& error);

}  // namespace taven
