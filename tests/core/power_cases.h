// The powers of the calculation that are stored straight into a single, each
// with the range of inputs it meets, and the extended-precision form each
// must equal bit for bit.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/certified_power.h"
#include "core/run_time_error.h"

namespace taven::testing {

struct PowerCase {
  std::string_view name;
  bool reciprocal;    // 1 / (1 + (x / constant)^exponent); else constant x^exponent
  Extended constant;  // coefficient or divisor
  Extended exponent;
  Single low;  // range of x
  Single high;
};

inline const std::vector<PowerCase>& power_cases() {
  static const std::vector<PowerCase> cases = {
      {"ground flash density 0.04 T^1.25", false, 0.04L, 1.25L, 0x1p-8f, 0x1p10f},
      {"striking distance 8 I^0.65", false, 8, 0.65L, 0x1p-8f, 0x1p20f},
      {"striking distance 10 I^0.65", false, 10, 0.65L, 0x1p-8f, 0x1p20f},
      {"attraction width 4 h^1.09", false, 4, 1.09L, 0x1p-8f, 0x1p14f},
      {"attraction width 28 h^0.6", false, 28, 0.6L, 0x1p-8f, 0x1p14f},
      {"largest current 0.041 r^1.538", false, 0.041L, 1.538L, 0x1p-8f, 0x1p20f},
      {"stroke probability 1/(1+(I/31)^2.6)", true, 31, 2.6L, 0x1p-8f, 0x1p20f},
  };
  return cases;
}

// The extended-precision form; none when it raises a run-time error.
inline std::optional<Single> extended_power(const PowerCase& c, Single x) {
  try {
    if (c.reciprocal) {
      const Extended ratio = ext(x) / c.constant;
      return store(checked_divide(1, 1 + checked_pow(ratio, c.exponent, 1), 1), 1);
    }
    return store(c.constant * checked_pow(ext(x), c.exponent, 1), 1);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

// The certified fast form alone: none when it falls back.
inline std::optional<Single> certified_only(const PowerCase& c, Single x) {
  if (c.reciprocal)
    return certified_power::try_reciprocal_of_one_plus_power(x, c.constant, c.exponent);
  return certified_power::try_scaled_power(c.constant, x, c.exponent);
}

// What the calculation computes: the certified form or the fallback.
inline std::optional<Single> calculated_power(const PowerCase& c, Single x) {
  try {
    if (c.reciprocal) return stored_reciprocal_of_one_plus_power(x, c.constant, c.exponent, 1);
    return stored_scaled_power(c.constant, x, c.exponent, 1);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

// The bundle radius of four subconductors: the fourth root of
// d sqrt(2) / 2e12 s^3 for a diameter d and a spacing s in millimetres.
inline Extended four_bundle_base(Single d, Single s) {
  return (ext(d) * std::sqrt(2.0L) / 2000000000000.0L) * (ext(s) * s * s);
}
inline constexpr Single FOURTH_ROOT_LOW = 0x1p-40f;  // range of the base
inline constexpr Single FOURTH_ROOT_HIGH = 0x1p4f;

inline std::optional<Single> extended_fourth_root(Extended x) {
  try {
    return store(checked_pow(x, 0.25L, 1), 1);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace taven::testing
