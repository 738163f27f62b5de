// The printer "LPT1:": the file LPT1.PRN in the start directory, appended to
// line by line (each line is flushed at its line end, so a printer failure
// shows on the line that meets it). It is opened without waiting: a printer
// that never answers (a FIFO without a reader) is a printer failure at once,
// not a program that hangs.
#pragma once

#include <filesystem>
#include <memory>

#include "files/text_file_channel.h"

namespace taven {

inline constexpr const char* PRINTER_FILE_NAME = "LPT1.PRN";

// A failure to open or write is a run-time error at the printer's steps; a
// FIFO of the name without a reader is a device fault (25) at the open step.
std::unique_ptr<TextFileChannel> open_printer(const std::filesystem::path& start_directory);

}  // namespace taven
