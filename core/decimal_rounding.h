// A number rounded to the decimals of a template field: the exact binary
// value of the single, an exact half rounded away from zero. Two ways give
// the same digits: integer arithmetic on the single's significand and
// exponent (fast, where the scaled value fits 64 bits) and the value's
// complete decimal expansion (every value).
#pragma once

#include <string>
#include <string_view>

#include "core/numbers.h"

namespace taven {

// The widest field the fast way rounds to.
inline constexpr int FAST_ROUNDING_MAX_DECIMALS = 12;

// Digits of a rounded value: the whole part (at least one digit, no leading
// zero before another digit) followed by the decimals.
struct DecimalDigits {
  static constexpr int CAPACITY = 24;  // 20 digits of 2^64, or 13 for 12 decimals
  char text[CAPACITY];
  int first = CAPACITY;  // the digits are text[first] .. text[CAPACITY - 1]
  std::string_view view() const { return {text + first, static_cast<size_t>(CAPACITY - first)}; }
};

// `magnitude` (not negative) rounded to `decimals` places by integer
// arithmetic: magnitude x 10^decimals is significand x 10^decimals x 2^e
// exactly, its whole part a shift and the half the highest bit shifted out.
// False, with `digits` as it was, for decimals beyond
// FAST_ROUNDING_MAX_DECIMALS, a value that is not finite or not positive or
// zero, or a scaled value of 2^64 or more.
bool round_to_decimals_fast(Single magnitude, int decimals, DecimalDigits& digits);

// The same from the complete decimal expansion of `magnitude`, for every
// value: whole digits and decimals in `digits`.
void round_to_decimals_exact(Single magnitude, int decimals, std::string& digits);

}  // namespace taven
