// What tells the two builds apart: a few texts and formula switches. The two
// profiles themselves live in builds/.
#pragma once

#include <string_view>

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

  // Formula switches of the earlier build (all false for 1.7).
  bool striking_distance_factor_8 = false;  // 8 I^0.65 instead of 10 I^0.65
  bool attraction_width_4h109 = false;      // 4 h^1.09 instead of 28 h^0.6
  bool strokes_at_avg_sw_height = false;    // attraction width at sag-corrected height
  bool unshielded_sag_corrected = false;    // unshielded top height less 2/3 sag
  bool fixed_2us_strength = false;          // 820 kV/m whatever the span
  bool all_phases_ac_in_scan = false;       // "DC" phases scanned as "AC"
  bool free_format_angle_lines = false;     // results-file shield-angle lines
};

const BuildProfile& build_1_7();
const BuildProfile& build_1_6();

}  // namespace taven
