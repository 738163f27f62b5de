// Cosine in extended precision with a cheap argument reduction. The C
// library's long double cosine reduces every argument beyond pi/4 with its
// general multi-precision method, which dominates the power-frequency scan;
// for the arguments met there (a few turns) a three-part pi/2 is as exact.
#pragma once

#include <cmath>

#include "core/numbers.h"

namespace taven {

inline Extended cos_radians(Extended x) {
  // pi/2 = P1 + P2 + P3; P1 and P2 have 32 significant bits, so n P1 and
  // n P2 are exact for the quadrant counts below.
  constexpr Extended P1 = 0xc90fdaa2p-31L;
  constexpr Extended P2 = 0x85a308d3p-65L;
  constexpr Extended P3 = 0x98cc51701b839a25p-132L;
  constexpr Extended TWO_OVER_PI = 0.636619772367581343075535053490057448L;
  if (!(std::fabs(x) < 1e6L)) return std::cos(x);
  if (std::fabs(x) <= 0.785398163397448309615660845819875721L) return std::cos(x);
  const Extended n = std::rint(x * TWO_OVER_PI);
  const Extended r = ((x - n * P1) - n * P2) - n * P3;
  // n is whole and below 2^20: exact as a double, whose conversion to an
  // integer needs no change of the x87 rounding mode.
  switch (static_cast<long>(static_cast<double>(n)) & 3) {
    case 0:
      return std::cos(r);
    case 1:
      return -std::sin(r);
    case 2:
      return -std::cos(r);
    default:
      return std::sin(r);
  }
}

}  // namespace taven
