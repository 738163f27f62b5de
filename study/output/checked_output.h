// Writes to standard output that are checked: a write that fails (a full
// disk, a closed standard output) is never taken for success, and a reader
// that went away (`| head`) ends the program quietly, as other programs end.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace taven::study {

// A write to an output stream failed; `error` is the errno value.
class OutputWriteFailure : public std::exception {
 public:
  explicit OutputWriteFailure(int error) : error_(error) {}
  int error() const { return error_; }
  const char* what() const noexcept override { return "output write failed"; }

 private:
  int error_;
};

// Writes the whole text (NUL bytes included). A failure raises
// OutputWriteFailure, except a broken pipe, which ends the program at once
// by SIGPIPE (see end_by_broken_pipe). A stream that failed before fails
// every later write.
void write_checked(std::FILE* out, std::string_view text);

// Flushes standard output: false, with the message on standard error, when
// what was written cannot be delivered.
bool flush_standard_output();

// Flushes and closes standard output at the very end of the program (a
// close can report a failure that no write did): false, with the message,
// when it fails.
bool close_standard_output();

// "taven-study: cannot write standard output: No space left on device",
// once: a later failure of the same output says nothing new.
void report_standard_output_failure(int error);

// The name the message gives standard output while it is pointed at a file
// (--output FILE); empty: "standard output" again.
void name_standard_output(const std::string& name);

// Ends the program as a broken pipe ends other programs: killed by SIGPIPE,
// without a message (the shell shows status 141), even when SIGPIPE was
// ignored or blocked when the program started.
[[noreturn]] void end_by_broken_pipe();

// Standard input, output or error that is closed when the program starts
// gets a placeholder (the null device, open the wrong way round) in which
// every read or write fails, so that no file opened later takes its number:
// a results file or the table's temporary file would otherwise receive the
// rows, and a closed standard output would pass for a good one.
void guard_closed_standard_streams();

}  // namespace taven::study
