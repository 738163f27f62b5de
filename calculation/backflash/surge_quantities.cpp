/*
 * Works out what the backflash model needs before a footing resistance is chosen. The span travel
 * time comes first, since flashover_voltages uses it to choose the 2 µs strength; the strengths
 * then feed surge_quantities, which takes its corona voltage from phase 1 and its phase count from
 * the same struct. From there the shield-wire impedance leads to the coupling factors, and the
 * tower model, chosen by type, comes after them. Results are stored as Single and later formulas
 * read the stored values, so skipping a store would change the last digits. Each fallible
 * operation carries a step number, so the order of the operations also decides which failure is
 * reported.
 */
#include "calculation/backflash/surge_quantities.h"

#include <cmath>

#include "calculation/backflash/steps.h"
#include "calculation/shielding/lightning_formulas.h"
#include "core/run_time_error.h"
#include "linedata/table_bounds.h"

namespace taven {

namespace step = backflash_step;

namespace {

// Travel time up a tower at 0.85 times the speed of light.
Single tower_time(Extended length, int step) {
  // Metres divided by metres per µs give µs: at about 300 m/µs for light, a 30 m tower takes about
  // 0.12 µs.
  return store(checked_divide(length, 0.85L * LIGHT_SPEED, step), step);
}

// The surge impedance of a cylinder of that height and diameter (the tower
// itself, or one downlead of an H-frame): 60 ln(2 sqrt(2) h / r) - 60 with
// r the radius, written with the diameter.
Single cylinder_impedance(Extended height, Extended diameter, int step) {
  // 5.657 is 4 sqrt(2) rounded, the 2 sqrt(2) of the radius form doubled for the diameter. A
  // height of 30 and a diameter of 0.5 give 60 ln(339.4) - 60, about 290 ohms. The result falls to
  // zero once the height is only about 0.48 of the diameter.
  return store(60 * checked_log(checked_divide(5.657L * height, diameter, step), step) - 60, step);
}

// Gives 30 ln(2 (h² + r²) / r²) with r half the base diameter. For h = 30 and a base of 6, r is 3
// and the impedance is 30 ln(202), about 159 ohms. A zero base diameter makes the divisor r² zero,
// which falls under conical_impedance.
TowerSurge conical_tower(const LineData& line) {
  TowerSurge t;
  const Extended h = line.tower_height;
  t.base_radius = store(ext(line.tower_base_diameter) / 2, step::conical_radius);
  const Extended r_sq = squared(t.base_radius);
  t.surge_impedance =
      store(30 * checked_log(checked_divide(2 * (h * h + r_sq), r_sq, step::conical_impedance),
                             step::conical_impedance),
            step::conical_impedance);
  t.travel_time = tower_time(line.tower_height, step::conical_travel_time);
  return t;
}

// Treats the tower as two parallel paths to ground: one downlead of length h, and the crossarm
// followed by the other downlead, of length h + s. Both path times use the full speed of light,
// not the 0.85 of tower_time.
TowerSurge h_frame_tower(const LineData& line) {
  TowerSurge t;
  const Extended h = line.tower_height;
  const Extended d = line.tower_base_diameter;  // downlead diameter
  const Extended s = line.tower_mid_width;      // downlead separation
  t.first_path_impedance = cylinder_impedance(h, d, step::hframe_first_impedance);
  t.first_path_time = store(h / LIGHT_SPEED, step::hframe_first_travel_time);
  const Extended z1 = t.first_path_impedance;
  // Mean of the crossarm's and the downlead's impedances, weighted by their lengths s and h. With
  // h = 20, d = 0.4 and s = 5 the crossarm has 60 ln(200) = 318 ohms and the downlead 279, which
  // gives about 286.5.
  t.second_path_impedance = store(
      checked_divide(60 * s *
                             checked_log(checked_divide(4 * h, d, step::hframe_second_impedance),
                                         step::hframe_second_impedance) +
                         z1 * h,
                     h + s, step::hframe_second_impedance),
      step::hframe_second_impedance);
  t.second_path_time = store((h + s) / LIGHT_SPEED, step::hframe_second_travel_time);
  const Extended z2 = t.second_path_impedance;
  const Extended tau1 = t.first_path_time;
  const Extended tau2 = t.second_path_time;
  t.surge_impedance =
      store(checked_divide(z1 * z2, z1 + z2, step::hframe_impedance), step::hframe_impedance);
  // Combines the products impedance times time of the two paths in parallel, so the result is in
  // ohm µs despite its name. Dividing by the surge impedance, which must therefore be set first,
  // turns it into a time. For two equal paths Z and τ this is Z τ / 2, and divided by Z / 2 it
  // gives back τ.
  const Extended path_time =
      checked_divide(z1 * tau1 * tau2 * z2, z1 * tau1 + z2 * tau2, step::hframe_travel_time);
  t.travel_time = store(checked_divide(path_time, t.surge_impedance, step::hframe_travel_time),
                        step::hframe_travel_time);
  return t;
}

// The middle width serves as the cylinder's diameter here, whereas h_frame_tower reads the same
// field as the downlead separation.
TowerSurge cylindrical_tower(const LineData& line) {
  TowerSurge t;
  t.surge_impedance =
      cylinder_impedance(line.tower_height, line.tower_mid_width, step::cylinder_impedance);
  t.travel_time = tower_time(line.tower_height, step::cylinder_travel_time);
  return t;
}

// Reduces the waisted outline to an equivalent cone: a width-to-height ratio, then half the angle
// it subtends, then the cone's impedance scaled by sqrt(pi / 4). A uniform width of 4 on a height
// of 40 gives ratio 0.1, cone impedance 159 and surge impedance about 141 ohms.
TowerSurge waist_tower(const LineData& line) {
  TowerSurge t;
  const Extended h = line.tower_height;
  const Extended h2 = line.mid_to_top;
  // The middle width counts over the full height because it borders both the upper part h2 and the
  // lower part h - h2. Half this sum is the area of the two trapezoids that form the outline.
  const Extended weighted =
      h2 * line.tower_top_diameter + h * line.tower_mid_width + (h - h2) * line.tower_base_diameter;
  t.mean_radius_ratio = store(checked_divide(0.5L * weighted, h * h, step::waist_mean_radius_ratio),
                              step::waist_mean_radius_ratio);
  t.half_angle = store(0.5L * std::atan(ext(t.mean_radius_ratio)), step::waist_half_angle);
  // For positive widths the half angle lies between 0 and pi / 4, so the cotangent is above 1 and
  // its logarithm positive. A zero ratio makes the tangent, and so the divisor, zero.
  const Extended cot = checked_divide(1, std::tan(ext(t.half_angle)), step::waist_cone_impedance);
  t.cone_impedance =
      store(60 * checked_log(cot, step::waist_cone_impedance) - 60 * std::log(std::sqrt(2.0L)),
            step::waist_cone_impedance);
  t.surge_impedance =
      store(ext(t.cone_impedance) * std::sqrt(ext(PI_APPROX) / 4), step::waist_impedance);
  t.travel_time = tower_time(line.tower_height, step::waist_travel_time);
  return t;
}

}  // namespace

Single span_travel_time(const LineData& line) {
  return store(ext(line.span_length) / (0.9L * LIGHT_SPEED), step::span_travel_time);
}

FlashoverVoltages flashover_voltages(const LineData& line, Single span_travel_time,
                                     const FormulaSwitches& formulas) {
  FlashoverVoltages f;
  // The row count is checked against the array bound once, here; the later loops over phases run
  // on the count kept in f.phases.
  f.phases = rows_or_subscript_error(line.phase_count, MAX_PHASES, step::phase_rows);
  // The 2 µs gradient at twice the span travel time, kV/m; the same for
  // every phase.
  const bool span_dependent = !formulas.fixed_2us_strength && span_travel_time >= 1;
  // At a travel time of exactly 1 µs this is 400 + 710 * 2^-0.75, about 822 kV/m. The power is
  // evaluated just for spans of 1 µs or more, so a zero travel time never meets the negative
  // exponent; the 0 of the other case is not used below.
  const Extended gradient =
      span_dependent
          ? 400 + 710 * checked_pow(2 * ext(span_travel_time), -0.75L, step::flashover_voltage_2us)
          : 0;
  for (int i = 1; i <= f.phases; ++i) {
    const Single length = line.insulation_length[i];
    f.at_2us[i] = span_dependent ? store(gradient * length, step::flashover_voltage_2us)
                                 : flashover_strength_2us(length, step::flashover_voltage_2us);
    f.at_6us[i] = flashover_strength_6us(length, step::flashover_voltage_6us);
  }
  return f;
}

// The type is a Single compared for exact equality, so a fractional value matches no model and
// ends in the error.
TowerSurge tower_surge(const LineData& line) {
  const Single type = line.tower_type;
  if (type == CONICAL_TOWER) return conical_tower(line);
  if (type == H_FRAME_TOWER) return h_frame_tower(line);
  if (type == CYLINDRICAL_TOWER) return cylindrical_tower(line);
  if (type == WAIST_TOWER) return waist_tower(line);
  raise_error(step::tower_type, error_code::illegal_function_call);
}

SurgeQuantities surge_quantities(const LineData& line, Single sw_tower_height,
                                 const FlashoverVoltages& flashover) {
  SurgeQuantities q;
  const Single h = sw_tower_height;
  q.corona_voltage = store(1.8L * flashover.at_2us[1], step::corona_voltage);
  q.corona_radius =
      find_corona_radius(q.corona_voltage, h, step::sw_corona_radius, step::sw_corona_not_settled);
  // Halves the diameter and converts millimetres to metres in one division: 10 mm gives 0.005 m.
  q.sw_radius = store(ext(line.shield_wire_diameter) / 2000, step::sw_radius);
  q.sw_self_impedance = surge_impedance(h, q.corona_radius, q.sw_radius, step::sw_self_impedance);

  const int wires =
      rows_or_subscript_error(line.shield_wire_count, MAX_SHIELD_WIRES, step::sw_rows);
  if (wires == 1) {
    // A single wire is the whole system. Any other count takes the branch below, which reads wires
    // 1 and 2 and no further ones.
    q.sw_impedance = q.sw_self_impedance;
  } else {
    // Both wires are taken at the mean height for the image distance.
    q.sw_distance_sq =
        store(squared(ext(line.shield_wire_x[1]) - line.shield_wire_x[2]), step::sw_distance_sq);
    // The image of one wire lies 2h below the other's level, so D² = d² + (2h)². With d = 6 and h
    // = 30 this is 3636, the ratio to d² is 101, and the mutual impedance is 60 ln(sqrt(101)),
    // about 138 ohms. Wires at the same x make the divisor d² zero.
    q.sw_image_distance_sq =
        store(ext(q.sw_distance_sq) + squared(2 * ext(h)), step::sw_image_distance_sq);
    const Extended ratio =
        checked_divide(q.sw_image_distance_sq, q.sw_distance_sq, step::sw_mutual_impedance);
    q.sw_mutual_impedance = store(60 * checked_log(std::sqrt(ratio), step::sw_mutual_impedance),
                                  step::sw_mutual_impedance);
    // Two wires at the same voltage share the current, so the pair has half the sum of self and
    // mutual impedance.
    q.sw_impedance =
        store((ext(q.sw_mutual_impedance) + q.sw_self_impedance) / 2, step::sw_impedance);
  }

  const int phases = flashover.phases;
  // The image distance uses the sum of the two heights and the direct distance their difference. A
  // wire at 30, a phase at 24 and dx = 3 give 2925 and 45, ratio 65, and so 60 ln(sqrt(65)), about
  // 125 ohms.
  for (int s = 1; s <= wires; ++s) {
    for (int j = 1; j <= phases; ++j) {
      const Single dx = store(ext(line.phase_x[j]) - line.shield_wire_x[s], step::phase_sw_dx);
      const Single image_sq =
          store(squared(dx) + squared(ext(line.shield_wire_height[s]) + line.phase_height[j]),
                step::phase_sw_image_sq);
      const Single direct_sq =
          store(squared(dx) + squared(ext(line.phase_height[j]) - line.shield_wire_height[s]),
                step::phase_sw_direct_sq);
      const Extended ratio = checked_divide(image_sq, direct_sq, step::phase_sw_impedance);
      q.phase_sw_impedance[s][j] = store(
          60 * checked_log(std::sqrt(ratio), step::phase_sw_impedance), step::phase_sw_impedance);
    }
  }
  for (int j = 1; j <= phases; ++j) {
    // For two wires this is the mean of both mutual impedances over the system impedance: 125 and
    // 95 ohms against 250 give 220 / 500 = 0.44.
    q.coupling_factor[j] =
        wires == 1
            ? store(
                  checked_divide(q.phase_sw_impedance[1][j], q.sw_impedance, step::coupling_factor),
                  step::coupling_factor)
            : store(checked_divide(ext(q.phase_sw_impedance[2][j]) + q.phase_sw_impedance[1][j],
                                   2 * ext(q.sw_impedance), step::coupling_factor),
                    step::coupling_factor);
  }

  q.tower = tower_surge(line);
  for (int j = 1; j <= phases; ++j) {
    // Measured down from the tower top, so a phase at 24 on a 30 m tower has 6 m of travel, and a
    // phase level with the top has zero.
    q.crossarm_travel_time[j] =
        tower_time(ext(line.tower_height) - line.phase_height[j], step::crossarm_travel_time);
  }
  return q;
}

}  // namespace taven
