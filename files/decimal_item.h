// The value of a number item written in the plain way, as line data files
// write nearly all of them: a sign or none, digits with at most one decimal
// point, no exponent. Such an item is converted here without the general
// reader, giving the single that numeric_value (core/number_format.h) gives
// for the same text, the correctly rounded one:
// its digits m (at most 2^53) and the power 10^k of its k decimals (k at
// most 19) are exact doubles, so d = m / 10^k is the double nearest the
// item's value x. A midpoint between two neighbouring singles is a double
// (25 bits), and rounding is monotonic, so unless d is such a midpoint it
// lies on the same side of every midpoint as x, and rounding d to single
// rounds x. When d is a midpoint, the general reader decides.
#pragma once

#include <optional>
#include <string_view>

#include "core/numbers.h"

namespace taven {

// The value of `item`; none for any other form (an exponent, too many
// digits, a character after the number) and for a value whose double is a
// midpoint between two singles, which numeric_value reads.
std::optional<Single> plain_decimal_value(std::string_view item);

}  // namespace taven
