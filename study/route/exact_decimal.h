// Decimal figures held exactly, as whole numbers of a fixed unit: a rate in
// thousandths (its three printed decimals), a section's length in
// millionths, flashovers a year in ten-thousandths. Sums and products of
// them are exact; a quotient is rounded once, an exact half away from zero
// as a template field rounds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"

namespace taven::study {

__extension__ using WideWhole = __int128;

// The decimals of each kind of figure.
inline constexpr int RATE_DECIMALS = 3;
inline constexpr int LENGTH_DECIMALS = 6;
inline constexpr int FLASHOVER_DECIMALS = 4;
inline constexpr int SHARE_DECIMALS = 1;

// 10^n, n from 0 to 38.
WideWhole power_of_ten(int n);

// numerator / denominator (denominator not 0) rounded to a whole number, an
// exact half away from zero.
WideWhole rounded_quotient(WideWhole numerator, WideWhole denominator);

// The whole number of 10^-decimals that a decimal text stands for exactly
// (an optional sign, digits with an optional point, an optional exponent;
// blanks around it), when it has no more decimals than that and its size is
// below 10^limit_digits. Otherwise none, with why in `problem` ("'12 km' is
// not a number", "'1.2345678' has more than 6 decimals").
std::optional<WideWhole> exact_decimal(std::string_view text, int decimals, int limit_digits,
                                       std::string& problem);

// A single-precision value rounded to `decimals`, as a template field rounds
// it (the exact binary value, an exact half away from zero), in units of
// 10^-decimals; none when it is not finite or its units would reach 10^30.
std::optional<WideWhole> rounded_units(Single value, int decimals);

// A whole number of 10^-decimals as text with exactly that many decimals:
// "12.3400", "-0.0010", "7" for no decimals.
std::string units_text(WideWhole units, int decimals);

// The same with the zeros at the end of the decimals left out ("12.34",
// "7"): a length as the route file gives it.
std::string short_units_text(WideWhole units, int decimals);

// The value a text of units_text stands for, as a double (for plots and a
// target's comparison, like a printed rate's value).
double units_value(WideWhole units, int decimals);

}  // namespace taven::study
