// A footing resistance given as text (a cell of a measured file, the value
// of --improve-to), taken as the tower data screen takes a typed value and
// kept only when it is a positive resistance.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"

namespace taven::study {

// The single-precision value the tower data screen stores for the text, when
// the whole text (blanks around it aside) is one decimal number that the
// screen takes (not too large for a single-precision value) and the stored
// value is above 0. Otherwise none, with why in `problem` ("the value is empty",
// "'12 ohm' is not a number", "'-5' is not a positive resistance").
std::optional<Single> footing_value_of(std::string_view text, std::string& problem);

// Whether the text, blanks around it aside, is one decimal number: an
// optional sign, digits with an optional decimal point, an optional exponent.
bool is_decimal_number(std::string_view text);

// The text without the blanks and tabs around it.
std::string_view without_blanks(std::string_view text);

}  // namespace taven::study
