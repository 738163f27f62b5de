// The printer "LPT1:": the file LPT1.PRN in the start directory, appended to
// line by line (each line is flushed at its line end, so a printer failure
// shows on the line that meets it).
#pragma once

#include <filesystem>
#include <memory>

#include "files/text_file_channel.h"

namespace taven {

inline constexpr const char* PRINTER_FILE_NAME = "LPT1.PRN";

// A failure to open or write is a run-time error at the printer's steps.
std::unique_ptr<TextFileChannel> open_printer(const std::filesystem::path& start_directory);

}  // namespace taven
