// File operations for tests: the Nth creation of a new file, write, sync,
// link or rename fails with the given errno; every other call is the system's own.
#pragma once

#include <cerrno>

#include "files/file_operations.h"

namespace taven::testing {

class FailingFileOperations : public FileOperations {
 public:
  enum class Call { create, write, sync, link, rename };

  FailingFileOperations(Call call, int nth, int errno_value)
      : call_(call), nth_(nth), errno_(errno_value) {
    set_file_operations(this);
  }
  ~FailingFileOperations() override { set_file_operations(nullptr); }
  FailingFileOperations(const FailingFileOperations&) = delete;
  FailingFileOperations& operator=(const FailingFileOperations&) = delete;

  // Whether the chosen call was reached (and failed).
  bool failed() const { return failed_; }

  int create(int folder_fd, const char* name, int flags) override {
    return fails(Call::create) ? -1 : FileOperations::create(folder_fd, name, flags);
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    return fails(Call::write) ? -1 : FileOperations::write(fd, data, size);
  }
  int fsync(int fd) override { return fails(Call::sync) ? -1 : FileOperations::fsync(fd); }
  int link(int fd, int folder_fd, const char* name) override {
    return fails(Call::link) ? -1 : FileOperations::link(fd, folder_fd, name);
  }
  int rename(int folder_fd, const char* from, const char* to) override {
    return fails(Call::rename) ? -1 : FileOperations::rename(folder_fd, from, to);
  }

 private:
  bool fails(Call call) {
    if (call != call_ || ++count_ != nth_) return false;
    failed_ = true;
    errno = errno_;
    return true;
  }
  Call call_;
  int nth_;
  int errno_;
  int count_ = 0;
  bool failed_ = false;
};

}  // namespace taven::testing
