// What tells the two builds apart: the texts of the screens and the results
// file, and the formula switches, which are all the calculation takes. The
// two profiles are build_1_7() and build_1_6().
#pragma once

#include <string_view>

#include "core/formula_switches.h"

namespace taven {

struct BuildProfile {
  std::string_view program_name;      // "taven" or "taven16"
  std::string_view version;           // "1.7" or "1.6"
  std::string_view banner_name_line;  // row 4 of the start-up banner
  std::string_view banner_credit_line_1;
  std::string_view banner_credit_line_2;
  std::string_view banner_date_line;  // row 7 of the start-up banner
  std::string_view footer;            // row 25 of every screen frame, column 1
  std::string_view base_case_name;
  std::string_view beta_guess_text;  // screen line before the guessed BETA
  std::string_view beta_used_text;   // results-file line before the BETA used

  // The results file's shield-angle lines in free format (the earlier build).
  bool free_format_angle_lines = false;

  FormulaSwitches formulas;  // all false for 1.7
};

const BuildProfile& build_1_7();
const BuildProfile& build_1_6();

}  // namespace taven
