/*
 * Lets code that prints to standard output fill a file that appears only when complete. open()
 * points descriptor 1 at a temporary file, the caller prints as usual, and commit() restores
 * standard output and renames the file over the target. Without a successful commit the destructor
 * removes the temporary file, so an existing target keeps its old content. A separate check finds
 * an --output that would replace or join the inputs.
 */
#include "study/commands/rows_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/error_words.h"
#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/steps.h"
#include "study/lines/line_file_list.h"
#include "study/lines/step_words.h"
#include "study/output/checked_output.h"
#include "study/output/study_message.h"

namespace taven::study {

namespace {

std::string file_error_message(const std::string& path, const RunTimeError& e) {
  return "cannot write " + path + ": " + std::string(file_error_reason(e.code())) +
         " (ERROR IN LINE " + std::to_string(e.step()) + "  ERROR CODE " +
         std::to_string(e.code()) + ": " + error_in_words(e.step(), e.code()) + ")";
}

}  // namespace

RowsOutputFile::RowsOutputFile() = default;

RowsOutputFile::~RowsOutputFile() {
  // Still set only when commit() has not run, so standard output must be given back here.
  if (saved_stdout_ >= 0) {
    // Flushed before the switch, or rows still buffered would come out on the real standard
    // output.
    std::fflush(stdout);
    ::dup2(saved_stdout_, STDOUT_FILENO);
    ::close(saved_stdout_);
    // A failed write to the file is the file's: standard output itself was
    // never written.
    std::clearerr(stdout);
    name_standard_output("");
  }
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

namespace {

// The mode a new file gets from the umask, as a shell's `>` makes it; an
// existing file keeps its own.
mode_t mode_for(const struct stat* existing) {
  if (existing != nullptr) return existing->st_mode & 07777;
  // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

// The rows go into a hidden file beside the target, which standard output
// is pointed at; commit() renames it into place.
std::optional<std::string> RowsOutputFile::open(const std::string& path) {
  namespace fs = std::filesystem;
  path_ = path;
  try {
    std::error_code ec;
    target_ = path;
    // A link is followed to its file; renaming onto the link itself would replace the link and
    // leave the file unchanged.
    if (fs::is_symlink(path, ec)) target_ = fs::weakly_canonical(path, ec).string();
    whole_file_name(path, files_step::create_rows_file);
    struct stat info {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    // A folder or device is refused, as it cannot be replaced by a rename the way a regular file
    // is.
    if (exists && !S_ISREG(info.st_mode))
      raise_error(files_step::create_rows_file, error_code::permission_denied);
    // The same folder means the same file system, which rename() needs.
    fs::path folder = fs::path(target_).parent_path();
    if (folder.empty()) folder = ".";
    std::string name = (folder / ".taven-study-rows-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) raise_error(files_step::create_rows_file, file_error_code(errno));
    // Kept as soon as the file exists, so the destructor removes it if a later step fails.
    temporary_ = name;
    // mkstemp makes the file readable by its owner only, hence the explicit mode.
    if (::fchmod(fd, mode_for(exists ? &info : nullptr)) != 0) {
      // Saved first, because close() may change errno.
      const int error = errno;
      ::close(fd);
      raise_error(files_step::create_rows_file, file_error_code(error));
    }
    // Text printed earlier belongs to the original standard output and must leave the buffer
    // before the switch.
    std::fflush(stdout);
    saved_stdout_ = ::dup(STDOUT_FILENO);
    const bool pointed = saved_stdout_ >= 0 && ::dup2(fd, STDOUT_FILENO) >= 0;
    ::close(fd);
    if (!pointed) raise_error(files_step::create_rows_file, error_code::device_io_error);
    name_standard_output(path);
  } catch (const RunTimeError& e) {
    return file_error_message(path, e);
  }
  return std::nullopt;
}

bool RowsOutputFile::commit() {
  if (temporary_.empty()) return true;
  errno = 0;
  // ferror also catches a write that failed earlier, when the last flush itself succeeds.
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  const int write_errno = errno;
  // Checked because some file systems report a failed write only on closing.
  const bool closed = ::close(STDOUT_FILENO) == 0;
  ::dup2(saved_stdout_, STDOUT_FILENO);
  ::close(saved_stdout_);
  saved_stdout_ = -1;
  std::clearerr(stdout);
  name_standard_output("");
  try {
    if (!written) raise_error(files_step::write_rows_file, file_error_code(write_errno));
    if (!closed) raise_error(files_step::close_rows_file, file_error_code(errno));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
      raise_error(files_step::replace_rows_file, file_error_code(errno));
    // Cleared only after the rename; on a failure the name stays, for the destructor to remove the
    // file.
    temporary_.clear();
  } catch (const RunTimeError& e) {
    report_message(file_error_message(path_, e));
    return false;
  }
  return true;
}

std::optional<std::string> output_clashes_with_inputs(const std::string& output,
                                                      const std::vector<std::string>& inputs) {
  namespace fs = std::filesystem;
  std::error_code ec;
  struct stat out_info {};
  const bool output_exists = ::stat(output.c_str(), &out_info) == 0;
  const fs::path output_folder = fs::weakly_canonical(fs::absolute(output).parent_path(), ec);
  for (const std::string& input : inputs) {
    struct stat in_info {};
    if (::stat(input.c_str(), &in_info) != 0) continue;
    // Device and inode find the same file under another path or through a link, which comparing
    // names would miss.
    if (output_exists && in_info.st_dev == out_info.st_dev && in_info.st_ino == out_info.st_ino)
      return "--output " + output + " is the input " + input;
    // A new line data file directly inside an input folder would count among its inputs, so it is
    // refused even when it does not exist yet.
    if (S_ISDIR(in_info.st_mode) && is_line_data_file_name(fs::path(output).filename().string()) &&
        fs::weakly_canonical(fs::absolute(input), ec) == output_folder)
      return "--output " + output + " is a line data file of the input folder " + input;
  }
  return std::nullopt;
}

}  // namespace taven::study
