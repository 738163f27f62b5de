#include "program/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/drive_map.h"
#include "files/file_errors.h"
#include "files/line_data_file.h"
#include "files/steps.h"

namespace taven {

namespace {

namespace fs = std::filesystem;

// A rescue is a line data file and fails at the steps of one.
constexpr ReplaceSteps RECOVERY_STEPS{
    files_step::create_line_data_file, files_step::write_line_data_file,
    files_step::close_line_data_file, files_step::replace_line_data_file};

// Whether the regular file of the name (no link followed) holds exactly `text`.
bool holds(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<size_t>(info.st_size) == text.size();
  std::string bytes(text.size(), '\0');
  size_t got = 0;
  while (same && got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) same = false;
    if (n > 0) got += static_cast<size_t>(n);
  }
  ::close(fd);
  return same && bytes == text;
}

bool earlier(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Saves `text` in `folder` under the first recovery name that is free, holds
// the same text or was written by this run; when every plain file of those
// names holds another rescue, in place of the oldest. Returns the file.
fs::path save_in_folder(const fs::path& folder, const std::string& text,
                        const fs::path& written_this_run) {
  struct Rescue {
    timespec modified;
    fs::path path;
  };
  std::optional<Rescue> oldest;
  for (int n = 0; n < RECOVERY_FILE_NAMES; ++n) {
    fs::path path = folder / recovery_file_name(n);
    struct stat info {};
    errno = 0;
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) raise_error(RECOVERY_STEPS.create, file_error_code(errno));
      if (write_new_file(path, text, RECOVERY_STEPS)) return path;
      continue;  // taken since it was looked at
    }
    // A link, a folder, a FIFO or a device of the name is left alone.
    if (!S_ISREG(info.st_mode)) continue;
    if (holds(path, text)) return path;
    if (path == written_this_run) {
      replace_plain_file(path, text, RECOVERY_STEPS);
      return path;
    }
    if (!oldest || earlier(info.st_mtim, oldest->modified)) oldest = Rescue{info.st_mtim, path};
  }
  if (!oldest) raise_error(RECOVERY_STEPS.create, error_code::permission_denied);
  replace_plain_file(oldest->path, text, RECOVERY_STEPS);
  return oldest->path;
}

}  // namespace

std::string recovery_file_name(int n) {
  return n == 0 ? std::string(RECOVERY_FILE_NAME) : "RECOVER" + std::to_string(n) + ".DAT";
}

const LineData& line_in_user_units(const ProgramState& state) {
  return state.line_in_user_units ? *state.line_in_user_units : state.line;
}

bool has_unsaved_data(const ProgramState& state) {
  // Compared as files hold them: table slots beyond the counts are in no file.
  const std::string current = line_data_file_text(line_in_user_units(state));
  if (state.stored_line) return current != line_data_file_text(*state.stored_line);
  LineData base_case;
  load_base_case(base_case, state.build.base_case_name);
  return current != line_data_file_text(LineData{}) && current != line_data_file_text(base_case);
}

RecoveryOutcome save_recovery_file(ProgramState& state) {
  RecoveryOutcome outcome;
  if (!has_unsaved_data(state)) return outcome;
  outcome.needed = true;
  // A text that no file can hold is written changed rather than lose the
  // line with it.
  const LineData& line = line_in_user_units(state);
  outcome.texts_changed = unstorable_line_data(line).has_value();
  const std::string text =
      line_data_file_text(outcome.texts_changed ? storable_line_data(line) : line);
  std::vector<fs::path> folders;
  if (!state.data_drive.empty())
    folders.push_back(drive_directory(state.start_directory, state.data_drive[0]));
  if (folders.empty() || folders.front() != state.start_directory)
    folders.push_back(state.start_directory);
  for (const fs::path& folder : folders) {
    try {
      const fs::path saved = save_in_folder(folder, text, state.recovery_file);
      state.recovery_file = saved;
      outcome.saved = true;
      outcome.file_name = saved.filename().string();
      outcome.in_start_folder_instead = folder != folders.front();
      return outcome;
    } catch (const RunTimeError& error) {
      outcome.error_code = error.code();
    }
  }
  return outcome;
}

std::string recovery_message(const RecoveryOutcome& outcome) {
  if (!outcome.needed) return "";
  if (outcome.saved) {
    return "Your data were saved in " + outcome.file_name +
           (outcome.in_start_folder_instead ? " in the start folder" : "") +
           (outcome.texts_changed ? "; \" written as '" : "");
  }
  return std::string("Your data could NOT be saved in ") + RECOVERY_FILE_NAME + " (ERROR CODE " +
         std::to_string(outcome.error_code) + ")";
}

}  // namespace taven
