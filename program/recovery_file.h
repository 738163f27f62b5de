// The recovery file: when the program has to end (a run-time error, a closed
// terminal, SIGTERM, SIGQUIT, Ctrl-C) while the data set holds typed data
// that are in no file, the data set is saved as RECOVER.DAT, an ordinary line
// data file. An earlier rescue that was never loaded is not lost: a
// RECOVER.DAT with other data makes the save take RECOVER1.DAT, ...
#pragma once

#include <string>

#include "program/program_state.h"

namespace taven {

inline constexpr const char* RECOVERY_FILE_NAME = "RECOVER.DAT";
// RECOVER.DAT, then RECOVER1.DAT to RECOVER9.DAT.
inline constexpr int RECOVERY_FILE_NAMES = 10;

// The n-th name a rescue may take (0: RECOVER.DAT).
std::string recovery_file_name(int n);

// The data set in the user's units, as a file would hold it.
const LineData& line_in_user_units(const ProgramState& state);

// True when the data set differs from what was last loaded or saved; before
// any load or save, when it is neither the empty data set of the start nor
// the base case that new data start from.
bool has_unsaved_data(const ProgramState& state);

struct RecoveryOutcome {
  bool needed = false;  // there were unsaved data
  bool saved = false;
  std::string file_name;                 // of the saved file: RECOVER.DAT, RECOVER1.DAT, ...
  bool in_start_folder_instead = false;  // the data drive's folder refused it
  int error_code = 0;                    // of the failed save
  // A text that no line data file can hold was written changed (a double
  // quote as an apostrophe, a Ctrl-Z byte as a blank).
  bool texts_changed = false;
};

// Saves the data set, atomically, in the data drive's folder, or in the
// start folder when that cannot be written; nothing when there is nothing
// unsaved. The first of the recovery names that is free, that holds these
// same data or that this run wrote is taken; when every one holds another
// rescue, the oldest of them is replaced. Only a plain file is written: a
// name held by a symbolic link, a folder, a FIFO or a device is left alone
// and the next one taken.
RecoveryOutcome save_recovery_file(ProgramState& state);

// The line that tells the user what became of the data.
std::string recovery_message(const RecoveryOutcome& outcome);

}  // namespace taven
