// File errors as the program reports them: the run-time error code of a
// failed file operation, and the reason for a code in words.
#pragma once

#include <string_view>

namespace taven {

// The run-time error code for a failed file operation, from errno.
int file_error_code(int errno_value);

// The reason for a file error code in words ("DISK FULL").
std::string_view file_error_reason(int code);

}  // namespace taven
