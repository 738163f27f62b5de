// Shared data of the file tests: the base case with sags 7 and 5 (metric) and
// the line data file it is written as.
#pragma once

#include <string>

#include "core/build_profile.h"
#include "linedata/line_data.h"

namespace taven::testing {

inline LineData example_line() {
  LineData line;
  load_base_case(line, build_1_7().base_case_name);
  line.conductor_sag = 7;
  line.shield_wire_sag = 5;
  return line;
}

// 23 lines; every item starts in its 14-column zone, numbers with their sign
// position, no blanks after a line's last item but a number's own.
inline const std::string EXAMPLE_FILE =
    "TAVEN 1.7 Base Case\r\n"
    " 2             3             2 \r\n"
    "-5             35            3             500           0            AC\r\n"
    " 0             35            3             500           120          AC\r\n"
    " 5             35            3             500           240          AC\r\n"
    "-3             40 \r\n"
    " 3             40 \r\n"
    " 2 \r\n"
    " 1             1 \r\n"
    " 3             2 \r\n"
    " 4             457           30            7 \r\n"
    " 14            5             300           40 \r\n"
    " 4             40            8             4             20            2 \r\n"
    " 100 \r\n"
    " 90 \r\n"
    " 80 \r\n"
    " 70 \r\n"
    " 60 \r\n"
    " 50 \r\n"
    " 40 \r\n"
    " 30 \r\n"
    " 20 \r\n"
    " 10 \r\n";

}  // namespace taven::testing
