// The load dialog (with the directory list) and the write dialog.
#pragma once

#include <filesystem>

#include "program/program_state.h"

namespace taven {

// " I N P U T   F R O M   D I S K   F I L E": asks for a file name on the
// data drive and reads it into the line data set. "!" lists the drive; a
// name that cannot be opened gives "FILE NOT FOUND OR MISTYPED", the list and
// the question again. Returns true once a file was read, false when the user
// pressed Esc at the name prompt (the data set is then unchanged).
bool load_line_data(ProgramState& state);

// " W R I T E   T O   D I S K   F I L E": writes the data set to file_name on
// the data drive; leaves the cursor at row 6. Returns the file written. A
// failure raises its run-time error with the previous file intact; a line
// that no file can hold (UnstorableLineData) writes nothing.
std::filesystem::path save_line_data(ProgramState& state);

}  // namespace taven
