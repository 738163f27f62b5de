// The texts and formula switches of the two builds.
#include "core/build_profile.h"

namespace taven {

// formulas stays {}, so each switch keeps its default here, while build_1_6() names the six it
// turns on. A switch added to FormulaSwitches and set in neither profile takes its default in both
// builds.
const BuildProfile& build_1_7() {
  // Built on the first call and once only, even with several threads, so an early caller cannot
  // meet a profile that is not yet filled.
  static const BuildProfile profile{
      .program_name = "taven",
      .version = "1.7",
      .banner_name_line = "*                 T A V E N  1.7                  *",
      .banner_credit_line_1 = "*    Lightning performance of overhead lines      *",
      .banner_credit_line_2 = "*    by the taven line-design engineering group   *",
      .banner_date_line = "*                      1996                       *",
      .footer = "TAVEN 1.7 1/90",
      .base_case_name = "TAVEN 1.7 Base Case",
      .beta_guess_text = "Our guess of BETA   =  ",
      .beta_used_text = "Value of BETA used   =  ",
      .free_format_angle_lines = false,
      .formulas = {},
  };
  // The reference stays good for the rest of the run, and the texts are views of string literals,
  // so a caller may keep either.
  return profile;
}

// Blanks inside the texts are part of the output: beta_used_text ends at the equals sign here, but
// with two blanks after it in 1.7.
const BuildProfile& build_1_6() {
  static const BuildProfile profile{
      .program_name = "taven16",
      .version = "1.6",
      .banner_name_line = "*                 T A V E N  1.6                  *",
      .banner_credit_line_1 = "*    Lightning performance of overhead lines      *",
      .banner_credit_line_2 = "*    by the taven line-design engineering group   *",
      .banner_date_line = "*                 JANUARY,  1990                  *",
      .footer = "TAVEN 1.6 1/90",
      .base_case_name = "TAVEN 1.5 Base Case",
      .beta_guess_text = "Our guess of BETA = ",
      .beta_used_text = "Value of BETA used =",
      .free_format_angle_lines = true,
      .formulas =
          {
              .striking_distance_factor_8 = true,
              .attraction_width_4h109 = true,
              .strokes_at_avg_sw_height = true,
              .unshielded_sag_corrected = true,
              .fixed_2us_strength = true,
              .all_phases_ac_in_scan = true,
          },
  };
  return profile;
}

}  // namespace taven
