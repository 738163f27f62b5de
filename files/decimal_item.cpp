#include "files/decimal_item.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace taven {

namespace {

// 10^0 .. 10^19, each exact in double precision up to 10^22.
constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
constexpr size_t MOST_DIGITS = 19;                     // below 2^64, checked against 2^53 after
constexpr uint64_t LARGEST_EXACT = uint64_t{1} << 53;  // every whole number up to it is a double

// The 29 bits a single does not keep of a double's 52: a midpoint between
// two singles keeps only the first of them.
constexpr uint64_t DROPPED_BITS = (uint64_t{1} << 29) - 1;
constexpr uint64_t MIDPOINT_BITS = uint64_t{1} << 28;

// The digits from `at` on taken into `value`; where they end.
const char* take_digits(const char* at, const char* end, uint64_t& value) {
  for (; at < end; ++at) {
    const auto digit = static_cast<unsigned>(*at - '0');
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  return at;
}

}  // namespace

std::optional<Single> plain_decimal_value(std::string_view item) {
  const char* at = item.data();
  const char* const end = at + item.size();
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  uint64_t digits_value = 0;
  const char* const whole_start = at;
  at = take_digits(at, end, digits_value);
  size_t digits = static_cast<size_t>(at - whole_start);
  size_t decimals = 0;
  if (at < end && *at == '.') {
    const char* const decimals_start = ++at;
    at = take_digits(at, end, digits_value);
    decimals = static_cast<size_t>(at - decimals_start);
    digits += decimals;
  }
  // Anything after the number, too many digits (a value that wrapped is not
  // used) or none: the general reader's.
  if (at != end || digits == 0 || digits > MOST_DIGITS || digits_value > LARGEST_EXACT)
    return std::nullopt;
  // Both operands exact, so the quotient is the double nearest the value.
  const double nearest = static_cast<double>(digits_value) / POWERS_OF_TEN[decimals];
  if ((std::bit_cast<uint64_t>(nearest) & DROPPED_BITS) == MIDPOINT_BITS) return std::nullopt;
  const auto value = static_cast<Single>(nearest);
  return negative ? -value : value;
}

}  // namespace taven
