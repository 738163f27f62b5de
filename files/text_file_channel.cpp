/*
 * Writes text to a stdio stream, turns failed writes into run-time errors and counts the bytes on
 * the current line as the column. fwrite() may only fill the stream's buffer, so a full disk can
 * first show at a later write, flush() or close(). After close(), writing raises an error, but
 * flush() and a second close() do nothing.
 */
#include "files/text_file_channel.h"

#include <cerrno>

#include "core/run_time_error.h"
#include "files/file_errors.h"

namespace taven {

TextFileChannel::TextFileChannel(const std::filesystem::path& path, Mode mode, int open_step,
                                 int write_step, bool flush_each_line)
    : write_step_(write_step), flush_each_line_(flush_each_line) {
  errno = 0;
  file_ = std::fopen(path.c_str(), mode == Mode::create ? "wb" : "ab");
  if (file_ == nullptr) raise_error(open_step, file_error_code(errno));
}

TextFileChannel::TextFileChannel(std::FILE* stream, int write_step, bool flush_each_line)
    : file_(stream), write_step_(write_step), flush_each_line_(flush_each_line) {}

TextFileChannel::~TextFileChannel() {
  // A failure to write out the last bytes goes unreported here; close() is the call that reports
  // it.
  if (file_ != nullptr) std::fclose(file_);
}

void TextFileChannel::write(std::string_view text) {
  // Writing to a closed file is BASIC's "bad file number".
  if (file_ == nullptr) raise_error(write_step_, error_code::bad_file_name_or_number);
  if (text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    raise_error(write_step_, file_error_code(errno));
  column_ += static_cast<int>(text.size());
}

void TextFileChannel::end_line() {
  if (file_ == nullptr) raise_error(write_step_, error_code::bad_file_name_or_number);
  errno = 0;
  if (std::fwrite("\r\n", 1, 2, file_) != 2) raise_error(write_step_, file_error_code(errno));
  column_ = 0;
  if (flush_each_line_) flush();
}

void TextFileChannel::flush() {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fflush(file_) != 0) raise_error(write_step_, file_error_code(errno));
}

void TextFileChannel::close(int close_step) {
  if (file_ == nullptr) return;
  errno = 0;
  const int flushed = std::fflush(file_);
  // Kept because fclose() may change errno; the flush failure came first and is raised first.
  const int flush_errno = errno;
  const int closed = std::fclose(file_);
  // Cleared before anything is raised, so that the destructor does not close the stream twice.
  file_ = nullptr;
  if (flushed != 0) raise_error(close_step, file_error_code(flush_errno));
  if (closed != 0) raise_error(close_step, file_error_code(errno));
}

}  // namespace taven
