/*
 * Guards the arithmetic of the calculations: operands or results are tested, and a failure becomes
 * a RunTimeError carrying the caller's step. The checked functions return Extended, so a formula
 * keeps its precision until store rounds it once.
 */
#include "shell/run_time_error.h"

#include <cfloat>
#include <cmath>

namespace taven {

Single store(Extended value, int step) {
  // Tested first, because a NaN compares false and would pass the overflow test.
  if (std::isnan(value)) raise_error(step, error_code::illegal_function_call);
  if (std::fabs(value) > static_cast<Extended>(FLT_MAX)) raise_error(step, error_code::overflow);
  const auto stored = static_cast<Single>(value);
  if (std::isinf(stored)) raise_error(step, error_code::overflow);
  return stored;
}

Extended checked_divide(Extended a, Extended b, int step) {
  if (b == 0) raise_error(step, error_code::division_by_zero);
  return a / b;
}

Extended checked_log(Extended x, int step) {
  // The negated test refuses NaN too.
  if (!(x > 0)) raise_error(step, error_code::illegal_function_call);
  return std::log(x);
}

Extended checked_sqrt(Extended x, int step) {
  if (x < 0 || std::isnan(x)) raise_error(step, error_code::illegal_function_call);
  return std::sqrt(x);
}

Extended checked_pow(Extended x, Extended y, int step) {
  if (std::isnan(x) || std::isnan(y)) raise_error(step, error_code::illegal_function_call);
  if (x < 0 && y != std::floor(y)) raise_error(step, error_code::illegal_function_call);
  // 0 to the power -1 is 1 / 0, hence this code.
  if (x == 0 && y < 0) raise_error(step, error_code::division_by_zero);
  const Extended r = std::pow(x, y);
  if (std::isinf(r)) raise_error(step, error_code::overflow);
  return r;
}

}  // namespace taven
