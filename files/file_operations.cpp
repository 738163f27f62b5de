/*
 * Passes each step of a save straight to its system call and leaves the result and errno for the
 * caller to check. Callers reach the methods through one process-wide pointer, which starts at the
 * built-in object and can be redirected.
 */
#include "files/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace taven {

namespace {
FileOperations g_system_operations;
FileOperations* g_operations = &g_system_operations;
}  // namespace

int FileOperations::create(int folder_fd, const char* name, int flags) {
  return ::openat(folder_fd, name, flags, 0666);
}

ssize_t FileOperations::write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}

int FileOperations::fsync(int fd) {
  return ::fsync(fd);
}

int FileOperations::link(int fd, int folder_fd, const char* name) {
  // Through /proc, which needs no privilege (AT_EMPTY_PATH would).
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // The /proc entry is a symbolic link: without AT_SYMLINK_FOLLOW the call would try to link that
  // entry and not the open file.
  return ::linkat(AT_FDCWD, self.c_str(), folder_fd, name, AT_SYMLINK_FOLLOW);
}

int FileOperations::rename(int folder_fd, const char* from, const char* to) {
  return ::renameat(folder_fd, from, folder_fd, to);
}

FileOperations& file_operations() {
  return *g_operations;
}

void set_file_operations(FileOperations* operations) {
  g_operations = operations != nullptr ? operations : &g_system_operations;
}

}  // namespace taven
