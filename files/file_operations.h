// The few system calls that put a saved file on the disk, behind one object
// so that tests can make the Nth write, sync or rename fail and check that
// every save either completes or leaves the previous file as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace taven {

class FileOperations {
 public:
  virtual ~FileOperations() = default;
  // Creates the new file of a save in folder `folder_fd` (`name` "." with
  // O_TMPFILE for a file without a name).
  virtual int create(int folder_fd, const char* name, int flags);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int fsync(int fd);
  // Gives the file without a name open as `fd` the name `name` in folder
  // `folder_fd`; fails (EEXIST) when the name is taken.
  virtual int link(int fd, int folder_fd, const char* name);
  // Renames `from` in folder `folder_fd` to `to` in the same folder.
  virtual int rename(int folder_fd, const char* from, const char* to);
};

// The operations in force: the system's own unless a test installed others.
FileOperations& file_operations();

// Installs `operations` (nullptr: the system's own again). Not thread-safe:
// tests install them around a single-threaded save.
void set_file_operations(FileOperations* operations);

}  // namespace taven
