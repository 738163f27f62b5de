// Output channels: the screen, the printer and text files. Each keeps its
// current column (characters written since its last line end); the screen
// wraps at 80 columns, files and the printer have no line-width limit and end
// their lines with carriage return and line feed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace taven {

class Console;

class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  virtual void write(std::string_view text) = 0;
  virtual void end_line() = 0;
  // Characters written since the last line end.
  virtual int column() const = 0;
  // Line width, 0 when unlimited.
  virtual int width() const { return 0; }
  // Makes sure everything written so far has reached its destination.
  virtual void flush() {}
};

// The screen (plain printing and the "SCRN:" device alike): writes at the
// cursor, so positioned printing and channel printing mix.
class ScreenChannel : public OutputChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}
  void write(std::string_view text) override;
  void end_line() override;
  int column() const override;
  int width() const override { return 80; }

 private:
  Console& console_;
};

// A text file written sequentially. Failures raise the run-time error at the
// step given for writing (disk full 61, permission 70, otherwise 57).
class TextFileChannel : public OutputChannel {
 public:
  enum class Mode { create, append };
  // Opens (creates, replaces or appends to) the file; a failure raises the
  // run-time error at open_step.
  TextFileChannel(const std::filesystem::path& path, Mode mode, int open_step, int write_step,
                  bool flush_each_line = false);
  // Takes over a stream already open for writing.
  TextFileChannel(std::FILE* stream, int write_step, bool flush_each_line = false);
  ~TextFileChannel() override;
  TextFileChannel(const TextFileChannel&) = delete;
  TextFileChannel& operator=(const TextFileChannel&) = delete;

  void write(std::string_view text) override;
  void end_line() override;
  int column() const override { return column_; }
  void flush() override;
  // Flushes and closes; a failure raises the run-time error at close_step.
  void close(int close_step);

 private:
  std::FILE* file_ = nullptr;
  int write_step_;
  int column_ = 0;
  bool flush_each_line_;
};

// Collects the text in memory (CR LF line ends).
class StringChannel : public OutputChannel {
 public:
  void write(std::string_view text) override;
  void end_line() override;
  int column() const override { return column_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int column_ = 0;
};

// The run-time error code for a failed file operation, from errno.
int file_error_code(int errno_value);

}  // namespace taven
