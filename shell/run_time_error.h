// A run-time error: the number of the failing step and the error code. The one
// error trap catches it and takes the branch that the failing step decides.
#pragma once

#include <stdexcept>
#include <string>

#include "shell/numbers.h"

namespace taven {

// Error codes, as the classic BASIC run-time system numbered them.
namespace error_code {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int subscript_out_of_range = 9;
inline constexpr int division_by_zero = 11;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int bad_file_name_or_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int device_io_error = 57;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int path_not_found = 76;
}  // namespace error_code

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int step, int code)
      : std::runtime_error("run-time error " + std::to_string(code) + " in step " +
                           std::to_string(step)),
        step_(step),
        code_(code) {}
  int step() const { return step_; }
  int code() const { return code_; }

 private:
  int step_;
  int code_;
};

[[noreturn]] inline void raise_error(int step, int code) {
  throw RunTimeError(step, code);
}

// Checked arithmetic. Each raises the run-time error at the given step when
// the operation has no value, and stores the result in single precision.

// Store an extended-precision result; a value that does not fit a Single is
// an overflow (error 6), a value that is not a number an illegal function call.
Single store(Extended value, int step);

// a / b; division by zero is error 11.
Extended checked_divide(Extended a, Extended b, int step);
// Natural logarithm; a non-positive argument is error 5.
Extended checked_log(Extended x, int step);
// Square root; a negative argument is error 5.
Extended checked_sqrt(Extended x, int step);
// x^y; a negative base with a fractional exponent, or 0 to a negative power,
// is error 5.
Extended checked_pow(Extended x, Extended y, int step);

}  // namespace taven
