// Loaded with LD_PRELOAD into the program under test, so that a real-terminal
// test can meet a full disk or a folder that refuses new files without root:
//   TAVEN_TEST_FAIL=disk-full  every write to an ordinary file fails (ENOSPC)
//   TAVEN_TEST_FAIL=read-only  every new file fails (EACCES)
//   TAVEN_TEST_FAIL=no-renderer  librsvg cannot be loaded, as on a machine
//                                without it
// Anything else passes through to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool failing(const char* what) {
  const char* mode = std::getenv("TAVEN_TEST_FAIL");
  return mode != nullptr && std::strcmp(mode, what) == 0;
}

bool creates(int flags) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  struct stat info {};
  if (failing("disk-full") && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    errno = ENOSPC;
    return -1;
  }
  return real(fd, data, size);
}

int open(const char* path, int flags, ...) {
  static auto real = next<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if (creates(flags)) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    if (failing("read-only")) {
      errno = EACCES;
      return -1;
    }
  }
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  mode_t mode = 0;
  if (creates(flags)) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    if (failing("read-only")) {
      errno = EACCES;
      return -1;
    }
  }
  return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  if (creates(flags)) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    if (failing("read-only")) {
      errno = EACCES;
      return -1;
    }
  }
  return real(folder, path, flags, mode);
}

}  // extern "C"

extern "C" void* dlopen(const char* name, int flags) {
  if (failing("no-renderer") && name != nullptr && std::strncmp(name, "librsvg", 7) == 0)
    return nullptr;
  return next<void* (*)(const char*, int)>("dlopen")(name, flags);
}
