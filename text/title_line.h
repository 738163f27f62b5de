// The 80-character title line of a screen, a results file or a printed
// summary: the title between dashes.
#pragma once

#include <string>
#include <string_view>

#include "core/numbers.h"

namespace taven {

// floor(pad/2 + 0.6) dashes, the title, floor(pad/2) dashes.
std::string dashes_around(std::string_view title, Single title_pad);

// The title line for a title: the pad is what the title leaves of 80 columns.
std::string title_line(std::string_view title);

}  // namespace taven
