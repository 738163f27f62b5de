#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "shell/output_channel.h"
#include "shell/run_time_error.h"

namespace taven {

namespace fs = std::filesystem;

namespace {

// Creates a new file beside the target under a hidden name of its own
// (hidden names are not listed in the directory list).
int create_temporary(const fs::path& folder, fs::path& temporary, int create_step) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / (".taven-save-" + std::to_string(getpid()) + "-" +
                          std::to_string(counter++) + ".tmp");
    errno = 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      // A missing folder in the typed name is a path that is not found.
      const int code = errno == ENOENT ? error_code::path_not_found : file_error_code(errno);
      raise_error(create_step, code);
    }
  }
  raise_error(create_step, error_code::device_io_error);
}

[[noreturn]] void fail(int fd, const fs::path& temporary, int step, int errno_value) {
  if (fd >= 0) ::close(fd);
  ::unlink(temporary.c_str());
  raise_error(step, file_error_code(errno_value));
}

}  // namespace

void replace_file(const fs::path& requested, std::string_view bytes, const ReplaceSteps& steps) {
  fs::path target = requested;
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // A file the user may not write stays as it is.
  if (exists && S_ISREG(existing.st_mode) && ::access(target.c_str(), W_OK) != 0)
    raise_error(steps.create, file_error_code(errno));

  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  fs::path temporary;
  const int fd = create_temporary(folder, temporary, steps.create);
  if (exists && S_ISREG(existing.st_mode)) (void)::fchmod(fd, existing.st_mode & 07777);

  size_t written = 0;
  while (written < bytes.size()) {
    errno = 0;
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(fd, temporary, steps.write, n < 0 ? errno : ENOSPC);
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail(fd, temporary, steps.close, errno);
  if (::close(fd) != 0) fail(-1, temporary, steps.close, errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(-1, temporary, steps.replace, errno);
}

}  // namespace taven
