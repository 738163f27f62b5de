#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/file_operations.h"

namespace taven {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TEMPORARY_PREFIX = ".taven-save-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

std::atomic<unsigned> g_temporary_counter{0};

// The file a name stands for once symbolic links are followed; a relative
// link is relative to the folder of the link.
fs::path follow_links(const fs::path& requested, int create_step) {
  fs::path path = requested;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code ec;
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) raise_error(create_step, file_error_code(ec.value()));
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  raise_error(create_step, error_code::bad_file_name);
}

// A kill during a save can leave its hidden file behind: the first save of a
// process into a folder removes those whose process no longer runs.
void remove_stale_temporaries(const fs::path& folder_path, int folder_fd) {
  static std::mutex mutex;
  // Folders by name and identity (a removed folder's inode can come back).
  static std::set<std::tuple<std::string, dev_t, ino_t>> cleaned;
  struct stat folder {};
  if (::fstat(folder_fd, &folder) != 0) return;
  // The folder this thread saved into last, as named and by identity: many
  // files into one folder look it up once.
  struct LastFolder {
    std::string named;
    dev_t device = 0;
    ino_t inode = 0;
  };
  thread_local LastFolder last;
  if (last.named == folder_path.native() && last.device == folder.st_dev &&
      last.inode == folder.st_ino)
    return;
  last = {folder_path.native(), folder.st_dev, folder.st_ino};
  std::error_code ec;
  const std::string name = fs::absolute(folder_path, ec).lexically_normal().string();
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!cleaned.insert({name, folder.st_dev, folder.st_ino}).second) return;
  }
  const int scan_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (scan_fd < 0) return;
  DIR* dir = ::fdopendir(scan_fd);
  if (dir == nullptr) {
    ::close(scan_fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    long pid = 0;
    if (!is_save_temporary_name(entry->d_name, &pid)) continue;
    if (pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(folder_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

std::string next_temporary_name() {
  return std::string(TEMPORARY_PREFIX) + std::to_string(::getpid()) + "-" +
         std::to_string(g_temporary_counter++) + std::string(TEMPORARY_SUFFIX);
}

// An unnamed file can be given a name through /proc without privileges.
bool can_link_unnamed() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

bool folder_refuses_writing(int errno_value) {
  return errno_value == EACCES || errno_value == EPERM || errno_value == EROFS;
}

// Gives the unnamed file `fd` a hidden name in the folder, to be renamed over
// an existing file; a failure raises the run-time error at `replace_step`.
std::string link_under_hidden_name(int fd, int folder_fd, int replace_step) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = next_temporary_name();
    errno = 0;
    if (file_operations().link(fd, folder_fd, name.c_str()) == 0) return name;
    if (errno != EEXIST) raise_error(replace_step, file_error_code(errno));
  }
  raise_error(replace_step, error_code::device_io_error);
}

void sync_folder_of(int folder_fd, Durability durability, int replace_step) {
  // A new name is on the disk only once the folder is synced.
  if (durability == Durability::unsynced) return;
  errno = 0;
  if (file_operations().fsync(folder_fd) != 0 && errno != EINVAL)
    raise_error(replace_step, file_error_code(errno));
}

// Writes all of `bytes`; the errno of a failure, 0 when all was written.
int write_all(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    errno = 0;
    const ssize_t n = file_operations().write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    written += static_cast<size_t>(n);
  }
  return 0;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool is_save_temporary_name(std::string_view name, long* pid) {
  if (name.size() <= TEMPORARY_PREFIX.size() + TEMPORARY_SUFFIX.size()) return false;
  if (name.substr(0, TEMPORARY_PREFIX.size()) != TEMPORARY_PREFIX) return false;
  if (name.substr(name.size() - TEMPORARY_SUFFIX.size()) != TEMPORARY_SUFFIX) return false;
  const std::string_view middle = name.substr(
      TEMPORARY_PREFIX.size(), name.size() - TEMPORARY_PREFIX.size() - TEMPORARY_SUFFIX.size());
  const size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return false;
  long value = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (middle[i] < '0' || middle[i] > '9') return false;
    value = value * 10 + (middle[i] - '0');
  }
  for (size_t i = dash + 1; i < middle.size(); ++i) {
    if (middle[i] < '0' || middle[i] > '9') return false;
  }
  if (value <= 0) return false;
  *pid = value;
  return true;
}

AtomicOutput::AtomicOutput(const fs::path& requested, const ReplaceSteps& steps,
                           Durability durability, NameUse name_use)
    : steps_(steps),
      durability_(durability),
      name_use_(name_use),
      target_(name_use == NameUse::follow_links
                  ? follow_links(whole_file_name(requested, steps.create), steps.create)
                  : whole_file_name(requested, steps.create)) {
  struct stat existing {};
  errno = 0;
  const bool exists = ::lstat(target_.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) raise_error(steps_.create, file_error_code(errno));
  if (exists && name_use_ == NameUse::free_name_only) {
    name_taken_ = true;
    return;
  }
  // Only an ordinary file is replaced: a folder, FIFO, device or socket of
  // the name stays as it is (and a link, when links are not followed).
  if (exists && !S_ISREG(existing.st_mode))
    raise_error(steps_.create, error_code::permission_denied);
  // A file the user may not write stays as it is.
  if (exists && ::access(target_.c_str(), W_OK) != 0)
    raise_error(steps_.create, file_error_code(errno));

  folder_ = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
  errno = 0;
  folder_fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) {
    // A missing folder in the typed name is a path that is not found.
    raise_error(steps_.create,
                errno == ENOENT ? error_code::path_not_found : file_error_code(errno));
  }
  remove_stale_temporaries(folder_, folder_fd_);

  errno = 0;
  bool unnamed_unsupported = true;
  if (can_link_unnamed()) {
    fd_ = file_operations().create(folder_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC);
    unnamed_unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
  }
  if (fd_ < 0 && unnamed_unsupported) {
    // No unnamed files on this file system: a hidden name, removed again by
    // the destructor or, after a kill, by the next save into the folder.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      temporary_ = next_temporary_name();
      errno = 0;
      fd_ = file_operations().create(folder_fd_, temporary_.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) temporary_.clear();
  }
  if (fd_ < 0) {
    const int create_errno = errno;
    if (exists && folder_refuses_writing(create_errno)) {
      // A writable file in a folder that may not be written (a shared
      // folder): the file itself is rewritten.
      errno = 0;
      fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
      if (fd_ < 0) raise_error(steps_.create, file_error_code(errno));
      in_place_ = true;
      return;
    }
    ::close(folder_fd_);
    folder_fd_ = -1;
    raise_error(steps_.create, file_error_code(create_errno == EEXIST ? EIO : create_errno));
  }
  if (exists) {
    // The new file takes the old one's owner (where allowed) and permissions;
    // where the owner may not be given, the file stays the user's.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) errno = 0;
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) errno = 0;
  }
}

AtomicOutput::~AtomicOutput() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty() && folder_fd_ >= 0)
    ::unlinkat(folder_fd_, temporary_.c_str(), 0);
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

void AtomicOutput::write(std::string_view bytes) {
  const int failure = write_all(fd_, bytes);
  if (failure != 0) raise_error(steps_.write, file_error_code(failure));
}

void AtomicOutput::commit() {
  if (name_taken_) return;
  errno = 0;
  if (durability_ == Durability::synced && file_operations().fsync(fd_) != 0)
    raise_error(steps_.close, file_error_code(errno));
  if (name_use_ == NameUse::free_name_only) {
    commit_to_free_name();
    return;
  }
  if (in_place_) {
    committed_ = true;
    return;
  }
  const std::string target_name = target_.filename().string();
  if (temporary_.empty()) {
    // A new name takes the unnamed file in one step; an existing file is
    // replaced by giving the new one a hidden name and renaming that over it.
    errno = 0;
    if (file_operations().link(fd_, folder_fd_, target_name.c_str()) == 0) {
      committed_ = true;
      sync_folder();
      return;
    }
    if (errno != EEXIST) raise_error(steps_.replace, file_error_code(errno));
    temporary_ = link_under_hidden_name(fd_, folder_fd_, steps_.replace);
  }
  errno = 0;
  if (file_operations().rename(folder_fd_, temporary_.c_str(), target_name.c_str()) != 0)
    raise_error(steps_.replace, file_error_code(errno));
  committed_ = true;
  sync_folder();
}

// A link to the new file under the name fails when anything holds the name,
// where a rename would replace it.
void AtomicOutput::commit_to_free_name() {
  const std::string target_name = target_.filename().string();
  errno = 0;
  const int linked =
      temporary_.empty()
          ? file_operations().link(fd_, folder_fd_, target_name.c_str())
          : ::linkat(folder_fd_, temporary_.c_str(), folder_fd_, target_name.c_str(), 0);
  if (linked != 0) {
    if (errno != EEXIST) raise_error(steps_.replace, file_error_code(errno));
    name_taken_ = true;
    return;
  }
  committed_ = true;
  if (!temporary_.empty()) ::unlinkat(folder_fd_, temporary_.c_str(), 0);
  sync_folder();
}

void AtomicOutput::sync_folder() {
  sync_folder_of(folder_fd_, durability_, steps_.replace);
}

void replace_file(const fs::path& target, std::string_view bytes, const ReplaceSteps& steps,
                  Durability durability) {
  AtomicOutput output(target, steps, durability);
  output.write(bytes);
  output.commit();
}

bool write_new_file(const fs::path& target, std::string_view bytes, const ReplaceSteps& steps) {
  AtomicOutput output(target, steps, Durability::synced, NameUse::free_name_only);
  if (output.name_taken()) return false;
  output.write(bytes);
  output.commit();
  return !output.name_taken();
}

void replace_plain_file(const fs::path& target, std::string_view bytes, const ReplaceSteps& steps) {
  AtomicOutput output(target, steps, Durability::synced, NameUse::plain_file_only);
  output.write(bytes);
  output.commit();
}

namespace {

// What replace_file does with a name that turned out to be taken, decided
// as it decides it before writing: a link is followed (false: the careful
// way must be taken from the start), what is not an ordinary file and a file
// that may not be written are refused (raised at the create step); an
// ordinary file to replace gives its owner and permissions in `existing`.
bool taken_name_is_replaceable(const fs::path& target, int create_step, struct stat& existing) {
  errno = 0;
  if (::lstat(target.c_str(), &existing) != 0) {
    if (errno == ENOENT) return false;  // gone again: the careful way decides
    raise_error(create_step, file_error_code(errno));
  }
  if (S_ISLNK(existing.st_mode)) return false;
  if (!S_ISREG(existing.st_mode)) raise_error(create_step, error_code::permission_denied);
  if (::access(target.c_str(), W_OK) != 0) raise_error(create_step, file_error_code(errno));
  return true;
}

bool name_is_free(const fs::path& target) {
  struct stat info {};
  return ::lstat(target.c_str(), &info) != 0 && errno == ENOENT;
}

// A failure of the new file before it has a name, raised at `step` as
// replace_file would raise it: at once for a free name; for a taken one
// after the checks of the name, which come first. Returns when the careful
// way must be taken from the start (the name is a link).
void raise_failure_before_naming(const fs::path& target, const ReplaceSteps& steps, int step,
                                 int failure) {
  struct stat existing {};
  if (!name_is_free(target) && !taken_name_is_replaceable(target, steps.create, existing)) return;
  raise_error(step, file_error_code(failure));
}

}  // namespace

void write_file_expecting_new_name(const fs::path& target, std::string_view bytes,
                                   const ReplaceSteps& steps, Durability durability) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string name = target.filename().string();
  if (!can_link_unnamed() || name.empty()) return replace_file(target, bytes, steps, durability);
  const FileDescriptor folder_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_fd.get() < 0) return replace_file(target, bytes, steps, durability);
  remove_stale_temporaries(folder, folder_fd.get());

  errno = 0;
  const FileDescriptor file(
      file_operations().create(folder_fd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC));
  if (file.get() < 0) {
    const int failure = errno;
    // Without unnamed files, and where a folder that refuses new files may
    // still have its file rewritten, the careful way decides.
    const bool unsupported = failure == EOPNOTSUPP || failure == EISDIR || failure == EINVAL;
    if (!unsupported && !(folder_refuses_writing(failure) && !name_is_free(target)))
      raise_failure_before_naming(target, steps, steps.create, failure == EEXIST ? EIO : failure);
    return replace_file(target, bytes, steps, durability);
  }
  const int write_failure = write_all(file.get(), bytes);
  if (write_failure != 0) {
    raise_failure_before_naming(target, steps, steps.write, write_failure);
    return replace_file(target, bytes, steps, durability);
  }
  errno = 0;
  if (durability == Durability::synced && file_operations().fsync(file.get()) != 0) {
    raise_failure_before_naming(target, steps, steps.close, errno);
    return replace_file(target, bytes, steps, durability);
  }

  errno = 0;
  if (file_operations().link(file.get(), folder_fd.get(), name.c_str()) == 0) {
    sync_folder_of(folder_fd.get(), durability, steps.replace);
    return;
  }
  if (errno != EEXIST) {
    raise_failure_before_naming(target, steps, steps.replace, errno);
    return replace_file(target, bytes, steps, durability);
  }
  // The name is taken: an ordinary file is replaced by the one written, as
  // replace_file replaces it.
  struct stat existing {};
  if (!taken_name_is_replaceable(target, steps.create, existing))
    return replace_file(target, bytes, steps, durability);
  if (::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) errno = 0;
  if (::fchmod(file.get(), existing.st_mode & 07777) != 0) errno = 0;
  const std::string hidden = link_under_hidden_name(file.get(), folder_fd.get(), steps.replace);
  errno = 0;
  if (file_operations().rename(folder_fd.get(), hidden.c_str(), name.c_str()) != 0) {
    const int failure = errno;
    ::unlinkat(folder_fd.get(), hidden.c_str(), 0);
    raise_error(steps.replace, file_error_code(failure));
  }
  sync_folder_of(folder_fd.get(), durability, steps.replace);
}

}  // namespace taven
