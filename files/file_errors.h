// File errors as the program reports them: the run-time error code of a
// failed file operation, the reason for a code in words, a failed save's
// message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/run_time_error.h"

namespace taven {

// The run-time error code for a failed file operation, from errno.
int file_error_code(int errno_value);

// The reason for a file error code in words ("DISK FULL").
std::string_view file_error_reason(int code);

// The name, when the system can take it whole: one that holds a NUL byte
// is a bad file name (error 64 at `step`), since the system would read only
// the part before the byte and open or write another file.
const std::filesystem::path& whole_file_name(const std::filesystem::path& name, int step);

// A failed save's message: "what: DISK FULL (ERROR CODE 61)"; for a line
// that no file can hold, "what: " and why.
std::string save_error_words(std::string_view what, const RunTimeError& error);

}  // namespace taven
