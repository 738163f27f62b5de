/*
 * Translates failed file operations from the system's errno values to the program's error codes
 * and on to the words of a message, and refuses names the system would cut short.
 */
#include "files/file_errors.h"

#include <cerrno>

#include "core/error_words.h"
#include "core/run_time_error.h"
#include "files/line_data_file.h"

namespace taven {

int file_error_code(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return error_code::file_not_found;
    case ENOTDIR:
      return error_code::path_not_found;
    case ENOSPC:
    case EDQUOT:
      return error_code::disk_full;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return error_code::permission_denied;
    case ENAMETOOLONG:
    case EINVAL:
      return error_code::bad_file_name;
    default:
      // Any errno not listed above, EIO among them, ends here, so every failure gets some code.
      return error_code::device_io_error;
  }
}

std::string_view file_error_reason(int code) {
  return save_failure_reason(code);
}

const std::filesystem::path& whole_file_name(const std::filesystem::path& name, int step) {
  if (name.native().find('\0') != std::string::npos) raise_error(step, error_code::bad_file_name);
  return name;
}

std::string save_error_words(std::string_view what, const RunTimeError& error) {
  // Tested first because this error carries its own words, which replace both the reason and the
  // code number.
  if (const auto* unstorable = dynamic_cast<const UnstorableLineData*>(&error))
    return std::string(what) + ": " + unstorable->words();
  return std::string(what) + ": " + std::string(file_error_reason(error.code())) + " (ERROR CODE " +
         std::to_string(error.code()) + ")";
}

}  // namespace taven
