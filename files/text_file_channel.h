// A text file written sequentially as an output channel: the results file,
// the printer file, a line data file. Failures raise the run-time error at
// the step given for writing (disk full 61, permission 70, otherwise 57).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "text/output_channel.h"

namespace taven {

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

}  // namespace taven
