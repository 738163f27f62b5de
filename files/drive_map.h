// Drive letters and typed file names on the host file system. Each drive A
// to D is a folder: the subfolder of that letter (either case) of the start
// directory when it exists, otherwise the start directory itself.
#pragma once

#include <filesystem>
#include <string_view>

namespace taven {

std::filesystem::path drive_directory(const std::filesystem::path& start_directory, char drive);

// The host path of a DOS path: the data drive letter, a colon and the typed
// name ("A:LINES\BASE.DAT"). Backslashes (and slashes) separate folders, a
// leading one starts at the drive's folder. Each folder and the file name
// that has no exact match takes an existing entry whose name differs only in
// letter case (a folder for a folder, a file for the file name); otherwise the
// name is kept as typed, so a new file gets the typed name. A name holding a
// further drive letter, an empty name and a name ending in a separator are
// bad file names (error 64 at name_step).
std::filesystem::path host_path(const std::filesystem::path& start_directory,
                                std::string_view dos_path, int name_step);

}  // namespace taven
