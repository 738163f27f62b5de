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

// Conversion of a number to a whole number for positions and indices:
// nearest, ties to even.
inline long to_whole(Extended x) {
  return std::lrint(static_cast<double>(x));
}

// Truncation to hundredths, floor(100 x) / 100, stored in single precision.
inline Single cut_to_hundredths(Single x) {
  return static_cast<Single>(std::floor(static_cast<Extended>(100) * x) / 100);
}

}  // namespace taven
