/*
 * Centres a title between dashes; a title of 80 characters or more gets none.
 */
#include "text/title_line.h"

#include <cmath>

#include "text/basic_print.h"

namespace taven {

std::string dashes_around(std::string_view title, Single title_pad) {
  // An odd pad puts the extra dash on the left: 5 gives 3 and 2.
  const auto left = static_cast<int>(std::floor(static_cast<Extended>(title_pad) / 2 + 0.6L));
  const auto right = static_cast<int>(std::floor(static_cast<Extended>(title_pad) / 2));
  return repeat_char(left, "-") + std::string(title) + repeat_char(right, "-");
}

std::string title_line(std::string_view title) {
  return dashes_around(title, static_cast<Single>(80 - static_cast<int>(title.size())));
}

}  // namespace taven
