#include "linedata/sag_estimate.h"

#include "core/run_time_error.h"

namespace taven {

// Both evaluated left to right, as the products are written.
Single conductor_sag_estimate(Single span_length, bool in_feet, int step) {
  const Extended s = span_length;
  return store(in_feet ? s * 2.1336e-05L * s : s * 0.0014L * s / 20, step);
}

Single shield_wire_sag_estimate(Single span_length, bool in_feet, int step) {
  const Extended s = span_length;
  return store(in_feet ? s * 1.3716e-05L * s : s * 0.0009L * s / 20, step);
}

}  // namespace taven
