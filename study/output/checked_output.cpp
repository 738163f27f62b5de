#include "study/output/checked_output.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "study/output/study_message.h"

namespace taven::study {

namespace {

// Standard output's failure is reported once, however often it shows.
bool failure_reported = false;
// What standard output is, for the message: --output points it at a file.
std::string standard_output_name = "standard output";

// The errno of a failed stream operation; EIO when the library left none.
int failure_error() {
  return errno != 0 ? errno : EIO;
}

bool report_unless_broken_pipe(int error) {
  if (error == EPIPE) end_by_broken_pipe();
  report_standard_output_failure(error);
  return false;
}

}  // namespace

void write_checked(std::FILE* out, std::string_view text) {
  errno = 0;
  const size_t written = text.empty() ? 0 : std::fwrite(text.data(), 1, text.size(), out);
  if (written == text.size() && std::ferror(out) == 0) return;
  const int error = failure_error();
  if (error == EPIPE) end_by_broken_pipe();
  throw OutputWriteFailure(error);
}

bool flush_standard_output() {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
  return report_unless_broken_pipe(failure_error());
}

bool close_standard_output() {
  if (!flush_standard_output()) return false;
  errno = 0;
  if (std::fclose(stdout) == 0) return true;
  return report_unless_broken_pipe(failure_error());
}

void report_standard_output_failure(int error) {
  if (failure_reported) return;
  failure_reported = true;
  report_message("cannot write " + standard_output_name + ": " + std::strerror(error));
}

void name_standard_output(const std::string& name) {
  standard_output_name = name.empty() ? "standard output" : name;
}

void end_by_broken_pipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_UNBLOCK, &pipe_signal, nullptr);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);  // not reached: the signal ends the program
}

void guard_closed_standard_streams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: 0, 1 and 2 are taken in order.
    const int placeholder = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (placeholder != fd && placeholder >= 0) ::close(placeholder);
  }
}

}  // namespace taven::study
