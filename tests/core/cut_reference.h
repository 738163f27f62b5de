// The cut to hundredths as written in extended precision, the form that the
// double-precision cut must equal bit for bit.
#pragma once

#include <cmath>

#include "core/numbers.h"

namespace taven::testing {

inline Single extended_cut_to_hundredths(Single x) {
  return static_cast<Single>(std::floor(static_cast<Extended>(100) * x) / 100);
}

}  // namespace taven::testing
