// The directory list of the load dialog: the entries of a drive's folder in
// 18-column cells, four a row, and the drive's free space.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "program/program_state.h"

namespace taven {

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
};

// The entries of a folder in name order, hidden ones (names starting with
// ".") left out. A folder that cannot be read is error 71, one without a
// single entry error 53 (nothing matches "*.*"), both at `step`.
std::vector<DirectoryEntry> drive_entries(const std::filesystem::path& folder, int step);

// Free bytes of the file system holding the folder; error 71 at `step` when
// it cannot be told.
Single free_bytes(const std::filesystem::path& folder, int step);

// The cell of an entry. A name that fits 8.3: the name part in 8 columns,
// "." and the extension in 4 (4 blanks without one), then "<DIR> " or 6
// blanks. A longer name is shown whole, in as many 18-column cells as it
// needs, the mark at the end of the last. Characters that are not printable
// show as "?".
std::string directory_cell(const DirectoryEntry& entry);

// At the cursor: a new line, the cells (a new row first where a cell would end
// in column 80 or beyond), a new line, the free bytes in the free format and
// "Bytes free", a line end. Errors of the list are raised before anything is
// printed.
void show_directory_list(ProgramState& state, const std::filesystem::path& folder);

}  // namespace taven
