// Powers stored straight into a single, computed fast (in double precision;
// a fourth root by two square roots) with a certificate that the stored
// single is the one the extended-precision power gives; the
// extended-precision power where it cannot be certified.
//
// The double evaluation v of c * x^y differs from the exact value by less
// than 3 * 2^-52 of it (pow and log within one unit in the last place, each
// rounding half a unit), and the extended evaluation store(c * powl(x, y))
// rounds from a value within 2^-62 of it; so that value lies within
// RELATIVE_BOUND = 2^-44 of v, with a margin of 2^5. When both ends of
// v (1 -+ 2^-44) round to the same single, rounding is monotonic, so the
// extended value rounds to that single too. Otherwise (about one input in
// half a million) the extended power is taken.
#pragma once

#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/run_time_error.h"

namespace taven {

namespace certified_power {

inline constexpr double RELATIVE_BOUND = 0x1p-44;

// The single that every value within RELATIVE_BOUND of v (v > 0) rounds to,
// if there is one and it is finite.
inline std::optional<Single> certain_single(double v) {
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  const double margin = v * RELATIVE_BOUND;
  const auto low = static_cast<Single>(v - margin);
  const auto high = static_cast<Single>(v + margin);
  if (low != high || std::isinf(high)) return std::nullopt;
  return low;
}

// x^y for x > 0 in double, for an extended-precision exponent: the part of
// y that a double does not hold enters as x^y_lo = 1 + y_lo ln x (its
// square is below 2^-90).
inline double power(double x, Extended y) {
  const auto y_hi = static_cast<double>(y);
  const auto y_lo = static_cast<double>(y - static_cast<Extended>(y_hi));
  const double p = std::pow(x, y_hi);
  if (y_lo == 0) return p;
  return p + p * (y_lo * std::log(x));
}

// c x^y for a positive coefficient, the part of c beyond a double added.
inline double scaled_power(Extended c, double x, Extended y) {
  const auto c_hi = static_cast<double>(c);
  const auto c_lo = static_cast<double>(c - static_cast<Extended>(c_hi));
  const double p = power(x, y);
  return p * c_hi + p * c_lo;
}

// The certified single of c x^y, none when it cannot be certified.
inline std::optional<Single> try_scaled_power(Extended coefficient, Single base,
                                              Extended exponent) {
  if (!(base > 0) || !std::isfinite(base) || !(coefficient > 0)) return std::nullopt;
  return certain_single(scaled_power(coefficient, base, exponent));
}

// The certified single of 1 / (1 + (x / divisor)^y), none when it cannot be
// certified. The quotient's rounding in double (half a unit) grows by the
// factor y in the power: within the bound for y below 8.
inline std::optional<Single> try_reciprocal_of_one_plus_power(Single x, Extended divisor,
                                                              Extended exponent) {
  if (!(x > 0) || !std::isfinite(x) || !(divisor > 0) || !(exponent < 8)) return std::nullopt;
  const double ratio = static_cast<double>(x) / static_cast<double>(divisor);
  if (static_cast<Extended>(static_cast<double>(divisor)) != divisor) return std::nullopt;
  return certain_single(1 / (1 + power(ratio, exponent)));
}

// The certified single of x^(1/4) for an extended x: sqrt(sqrt(x)) with
// both roots correctly rounded is within 1.5 x 2^-64 of the exact root and
// powl within 2^-63, so the extended power lies within FOURTH_ROOT_BOUND =
// 2^-56 of the double root, with a margin of 2^5 again.
inline constexpr Extended FOURTH_ROOT_BOUND = 0x1p-56L;

inline std::optional<Single> try_fourth_root(Extended x) {
  if (!(x > 0) || !std::isfinite(x)) return std::nullopt;
  const Extended root = std::sqrt(std::sqrt(x));
  const Extended margin = root * FOURTH_ROOT_BOUND;
  const auto low = static_cast<Single>(root - margin);
  const auto high = static_cast<Single>(root + margin);
  if (low != high || std::isinf(high)) return std::nullopt;
  return low;
}

}  // namespace certified_power

// store(coefficient * checked_pow(base, exponent, step), step), bit for bit.
inline Single stored_scaled_power(Extended coefficient, Single base, Extended exponent, int step) {
  if (const auto fast = certified_power::try_scaled_power(coefficient, base, exponent))
    return *fast;
  return store(coefficient * checked_pow(ext(base), exponent, step), step);
}

// store(checked_divide(1, 1 + checked_pow(x / divisor, exponent, step), step),
// step), bit for bit.
inline Single stored_reciprocal_of_one_plus_power(Single x, Extended divisor, Extended exponent,
                                                  int step) {
  if (const auto fast = certified_power::try_reciprocal_of_one_plus_power(x, divisor, exponent))
    return *fast;
  const Extended ratio = ext(x) / divisor;
  return store(checked_divide(1, 1 + checked_pow(ratio, exponent, step), step), step);
}

// store(checked_pow(x, 0.25L, step), step), bit for bit.
inline Single stored_fourth_root(Extended x, int step) {
  if (const auto fast = certified_power::try_fourth_root(x)) return *fast;
  return store(checked_pow(x, 0.25L, step), step);
}

}  // namespace taven
