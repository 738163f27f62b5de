/*
 * Prepares the figures that the exposure calculation takes as input. The shield-wire geometry is
 * worked out once per line and passed in for each exposed conductor, whose own heights and
 * insulation strength are added to it. BETA is left unset in that input for the caller to fill, if
 * need be from the guess at the end.
 */
#include "calculation/shielding/shielding_setup.h"

#include <cmath>

#include "calculation/shielding/lightning_formulas.h"
#include "calculation/shielding/steps.h"
#include "core/run_time_error.h"
#include "linedata/table_bounds.h"

namespace taven {

namespace step = shielding_step;

ShieldWireGeometry shield_wire_geometry(const LineData& line, const FormulaSwitches& formulas) {
  ShieldWireGeometry g;
  const Single count = line.shield_wire_count;
  const int wires = rows_or_subscript_error(count, MAX_SHIELD_WIRES, step::sw_height_sum);
  Single sum = 0;
  for (int i = 1; i <= wires; ++i)
    sum = store(ext(sum) + line.shield_wire_height[i], step::sw_height_sum);
  // The count must not be 0 here; the shielding stage sends such lines down the unshielded path
  // instead.
  g.sw_tower_height =
      store(checked_divide(sum, count, step::sw_tower_height), step::sw_tower_height);
  g.sw_avg_height =
      store(ext(g.sw_tower_height) - 2.0L / 3 * line.shield_wire_sag, step::sw_avg_height);
  g.ground_flash_density =
      flash_density_from_thunder_days(line.thunder_days, step::ground_flash_density);
  // Only a pair of wires widens the strip that collects strokes; any other number adds 0.
  g.separation = wires == 2 ? store(std::fabs(ext(line.shield_wire_x[1]) - line.shield_wire_x[2]),
                                    step::sw_separation)
                            : 0.0f;
  // Build 1.6 takes the attraction width at the sag-corrected height.
  const Single width_height =
      formulas.strokes_at_avg_sw_height ? g.sw_avg_height : g.sw_tower_height;
  const Single width = attraction_width(width_height, formulas, step::sw_attraction_width);
  // With 4 flashes per km², a width of 215 m and wires 10 m apart: 0.4 x 225 = 90 strokes per 100
  // km per year.
  g.strokes_to_line =
      store(ext(g.ground_flash_density) / 10 * (ext(width) + g.separation), step::strokes_to_line);
  return g;
}

ExposedConductorInput exposed_conductor_input(const LineData& line, int k,
                                              const ShieldWireGeometry& geometry) {
  // Stops the pass beyond the table's capacity before exposed_phase is read.
  if (k < 1 || k > MAX_EXPOSED)
    raise_error(step::exposed_conductor, error_code::subscript_out_of_range);
  ExposedConductorInput in;
  // Both indexes are checked here because the exposure calculation uses them on the position
  // tables without a check of its own.
  in.conductor = table_index(line.exposed_phase[k], MAX_PHASES, step::exposed_conductor);
  in.shield = table_index(line.nearest_shield[k], MAX_SHIELD_WIRES, step::exposed_shield);
  in.insulation_cfo =
      flashover_strength_6us(line.insulation_length[in.conductor], step::insulation_cfo);
  in.conductor_avg_height =
      store(ext(line.phase_height[in.conductor]) - 2.0L / 3 * line.conductor_sag,
            step::conductor_avg_height);
  in.sw_avg_height = geometry.sw_avg_height;
  in.ground_flash_density = geometry.ground_flash_density;
  return in;
}

Single beta_guess(Single conductor_avg_height) {
  // Held between 0.6 and 0.9: 20 m gives 1.1 and so 0.9, while 40 m gives 0.55 and so 0.6.
  Single beta = store(checked_divide(22, conductor_avg_height, step::beta_guess), step::beta_guess);
  if (ext(beta) > 0.9L) beta = 0.9f;
  if (ext(beta) < 0.6L) beta = 0.6f;
  return beta;
}

}  // namespace taven
