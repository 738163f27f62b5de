// The printed rates as text: as the final results print them, and as CSV
// and JSON write them; the units note under every table of rates.
#pragma once

#include <string>

#include "core/numbers.h"

namespace taven::study {

// A rate as the final results print it ("###.###"), without the leading blanks.
std::string printed_rate(Single rate);

// A rate for CSV and JSON: the printed figure as a plain decimal number, the
// overflow mark "%" of a figure too wide for its field left out.
std::string machine_rate(Single rate);
// The same from the rate as the final results print it (printed_rate), and
// the number that printed text stands for.
std::string machine_rate_text(std::string printed_text);
double printed_text_value(std::string printed);

// The line under every table of rates.
extern const char* const RATES_NOTE;

}  // namespace taven::study
