// The recovery file: when the program has to end (a run-time error, a closed
// terminal, SIGTERM, Ctrl-C) while the data set holds typed data that are in
// no file, the data set is saved as RECOVER.DAT, an ordinary line data file.
#pragma once

#include "program/program_state.h"

namespace taven {

inline constexpr const char* RECOVERY_FILE_NAME = "RECOVER.DAT";

// The data set in the user's units, as a file would hold it.
const LineData& line_in_user_units(const ProgramState& state);

// True when the data set differs from what was last loaded or saved; before
// any load or save, when it is neither the empty data set of the start nor
// the base case that new data start from.
bool has_unsaved_data(const ProgramState& state);

struct RecoveryOutcome {
  bool needed = false;  // there were unsaved data
  bool saved = false;
  bool in_start_folder_instead = false;  // the data drive's folder refused it
  int error_code = 0;                    // of the failed save
};

// Saves the data set, atomically, as RECOVER.DAT in the data drive's folder,
// or in the start folder when that cannot be written; nothing when there is
// nothing unsaved.
RecoveryOutcome save_recovery_file(const ProgramState& state);

// The line that tells the user what became of the data.
std::string recovery_message(const RecoveryOutcome& outcome);

}  // namespace taven
