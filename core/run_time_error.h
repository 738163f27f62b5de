// A run-time error: the number of the failing step and the error code. The one
// error trap catches it and takes the branch that the failing step decides.
#pragma once

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/numbers.h"

namespace taven {

// Error codes, as the classic BASIC run-time system numbered them.
namespace error_code {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int subscript_out_of_range = 9;
inline constexpr int division_by_zero = 11;
inline constexpr int type_mismatch = 13;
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
// They sit on the calculation's hot paths, hence inline.

// Store an extended-precision result; a value that does not fit a Single is
// an overflow (error 6), a value that is not a number an illegal function call.
inline Single store(Extended value, int step) {
  if (!(std::fabs(value) <= static_cast<Extended>(FLT_MAX))) {
    if (std::isnan(value)) raise_error(step, error_code::illegal_function_call);
    // Beyond FLT_MAX but rounding down to it still fits.
    const auto stored = static_cast<Single>(value);
    if (std::isinf(stored)) raise_error(step, error_code::overflow);
    return stored;
  }
  return static_cast<Single>(value);
}

// a / b; division by zero is error 11.
inline Extended checked_divide(Extended a, Extended b, int step) {
  if (b == 0) raise_error(step, error_code::division_by_zero);
  return a / b;
}

// Natural logarithm; a non-positive argument is error 5.
inline Extended checked_log(Extended x, int step) {
  if (!(x > 0)) raise_error(step, error_code::illegal_function_call);
  return std::log(x);
}

// Square root; a negative argument is error 5.
inline Extended checked_sqrt(Extended x, int step) {
  if (!(x >= 0)) raise_error(step, error_code::illegal_function_call);
  return std::sqrt(x);
}

// x^y; a negative base with a fractional exponent is error 5, 0 to a negative
// power error 11, a result too large error 6.
inline Extended checked_pow(Extended x, Extended y, int step) {
  if (std::isnan(x) || std::isnan(y)) raise_error(step, error_code::illegal_function_call);
  if (x < 0 && y != std::floor(y)) raise_error(step, error_code::illegal_function_call);
  if (x == 0 && y < 0) raise_error(step, error_code::division_by_zero);
  const Extended r = std::pow(x, y);
  if (std::isinf(r)) raise_error(step, error_code::overflow);
  return r;
}

}  // namespace taven
