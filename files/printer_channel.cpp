#include "files/printer_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/steps.h"

namespace taven {

std::unique_ptr<TextFileChannel> open_printer(const std::filesystem::path& start_directory) {
  const std::filesystem::path path = start_directory / PRINTER_FILE_NAME;
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // ENXIO: a FIFO that nothing reads, a printer that does not answer.
    raise_error(files_step::open_printer,
                errno == ENXIO ? error_code::device_fault : file_error_code(errno));
  }
  // Opened, the printer is written as any file: each write waits until taken.
  errno = 0;
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* stream = nullptr;
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      (stream = ::fdopen(fd, "ab")) == nullptr) {
    const int failure = errno;
    ::close(fd);
    raise_error(files_step::open_printer, file_error_code(failure));
  }
  return std::make_unique<TextFileChannel>(stream, files_step::write_printer,
                                           /*flush_each_line=*/true);
}

}  // namespace taven
