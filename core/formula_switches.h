// The formula switches of a build: where the earlier build computes
// differently. The calculation takes these and nothing else of the build.
#pragma once

namespace taven {

struct FormulaSwitches {
  bool striking_distance_factor_8 = false;  // 8 I^0.65 instead of 10 I^0.65
  bool attraction_width_4h109 = false;      // 4 h^1.09 instead of 28 h^0.6
  bool strokes_at_avg_sw_height = false;    // attraction width at sag-corrected height
  bool unshielded_sag_corrected = false;    // unshielded top height less 2/3 sag
  bool fixed_2us_strength = false;          // 820 kV/m whatever the span
  bool all_phases_ac_in_scan = false;       // "DC" phases scanned as "AC"
};

}  // namespace taven
