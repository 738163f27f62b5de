// Number representation shared by every subsystem: every stored quantity is a
// single-precision value; expressions are evaluated in extended precision and
// rounded once, when stored.
#pragma once

#include <cmath>

namespace taven {

using Single = float;
using Extended = long double;

// The value of pi in every formula (3.14159 held in single precision) and the
// speed of light in metres per microsecond.
inline constexpr Single PI_APPROX = 3.14159f;
inline constexpr Single LIGHT_SPEED = 300.0f;

// A stored value taken into an extended-precision expression.
inline Extended ext(Single x) {
  return static_cast<Extended>(x);
}

// Conversion of a number to a whole number for positions and indices:
// nearest, ties to even (rint in the default rounding mode: the value
// nearbyint gives, without saving and restoring the floating-point state).
// Values beyond +-2^31 (never a valid position or index) are held at that
// bound, so callers' range checks still see them.
inline long to_whole(Extended x) {
  const Extended whole = std::rint(x);
  if (!(whole > -2147483648.0L)) return -2147483648L;
  if (!(whole < 2147483648.0L)) return 2147483648L;
  return static_cast<long>(whole);
}

inline Extended squared(Extended x) {
  return x * x;
}

// Truncation to hundredths, floor(100 x) / 100, stored in single precision.
// Taken in double precision: 100 x and its floor are exact in either
// precision and the quotient rounds to the same single as in extended
// precision, for every single (docs/method.md).
inline Single cut_to_hundredths(Single x) {
  return static_cast<Single>(std::floor(100.0 * static_cast<double>(x)) / 100.0);
}

}  // namespace taven
