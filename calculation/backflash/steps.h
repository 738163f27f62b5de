// Step numbers of the backflash calculation: each statement that can fail
// carries its own number, which the termination message shows.
#pragma once

#include <span>

#include "core/error_words.h"

namespace taven::backflash_step {

// Insulation strength, surge impedances and travel times.
inline constexpr int phase_rows = 5100;
// span_travel_time divides by a fixed nonzero speed with a plain division, so this number is
// passed just to the store of the result.
inline constexpr int span_travel_time = 5101;
inline constexpr int flashover_voltage_2us = 5102;
inline constexpr int flashover_voltage_6us = 5103;
inline constexpr int corona_voltage = 5104;
// surge_quantities hands this number and the next to the same find_corona_radius call as separate
// arguments, so that one call can report two different failures.
inline constexpr int sw_corona_radius = 5105;
inline constexpr int sw_corona_not_settled = 5106;
inline constexpr int sw_radius = 5107;
inline constexpr int sw_self_impedance = 5108;
// This number and the next two are reached just when the shield-wire count is not 1, because a
// single wire uses its self impedance directly.
inline constexpr int sw_distance_sq = 5109;
inline constexpr int sw_image_distance_sq = 5110;
inline constexpr int sw_mutual_impedance = 5111;
inline constexpr int sw_impedance = 5112;
inline constexpr int phase_sw_dx = 5113;
inline constexpr int phase_sw_image_sq = 5114;
inline constexpr int phase_sw_direct_sq = 5115;
inline constexpr int phase_sw_impedance = 5116;
inline constexpr int coupling_factor = 5117;
// The numbers do not follow the order of execution: surge_quantities checks the shield-wire count
// under this number before it works out sw_distance_sq, which has a lower one.
inline constexpr int sw_rows = 5118;
// Raised by tower_surge when the type equals none of the four tower models, so no impedance has
// been worked out at that point.
inline constexpr int tower_type = 5120;
inline constexpr int conical_radius = 5121;
inline constexpr int conical_impedance = 5122;
inline constexpr int conical_travel_time = 5123;
inline constexpr int hframe_first_impedance = 5124;
inline constexpr int hframe_first_travel_time = 5125;
inline constexpr int hframe_second_impedance = 5126;
inline constexpr int hframe_second_travel_time = 5127;
inline constexpr int hframe_impedance = 5128;
// Two divisions and a store share this number: the combined path time is formed first and then
// divided by the tower's surge impedance.
inline constexpr int hframe_travel_time = 5129;
inline constexpr int cylinder_impedance = 5130;
inline constexpr int cylinder_travel_time = 5131;
inline constexpr int waist_mean_radius_ratio = 5132;
inline constexpr int waist_half_angle = 5133;
inline constexpr int waist_cone_impedance = 5134;
inline constexpr int waist_impedance = 5135;
inline constexpr int waist_travel_time = 5136;
inline constexpr int crossarm_travel_time = 5137;

// Tower voltages and critical currents for one footing resistance.
inline constexpr int intrinsic_impedance = 5201;
inline constexpr int tower_wave_impedance = 5202;
inline constexpr int damping_factor = 5203;
inline constexpr int footing_factor = 5204;
// Covers the tower-top voltage before the adjacent-tower correction; the corrected value has its
// own number, 5207. The footing voltage is split in the same way between 5208 and 5209.
inline constexpr int tower_top_voltage = 5205;
// Reached just for spans with a travel time below 1 µs, whereas the 6 µs correction, 5214, is
// worked out for every span.
inline constexpr int span_reflection_correction = 5206;
inline constexpr int corrected_tower_top_voltage = 5207;
inline constexpr int footing_voltage = 5208;
inline constexpr int corrected_footing_voltage = 5209;
inline constexpr int crossarm_voltage = 5210;
inline constexpr int insulator_voltage_2us = 5211;
inline constexpr int footing_voltage_6us = 5212;
inline constexpr int footing_share = 5213;
inline constexpr int span_reflection_correction_6us = 5214;
inline constexpr int insulator_voltage_6us = 5215;
// The divisor here is the phase's insulator voltage at 2 µs, which reaches zero when the coupled
// share of the tower-top voltage equals the crossarm voltage.
inline constexpr int critical_current_2us = 5216;
inline constexpr int critical_current_6us = 5217;

// Power-frequency scan.
inline constexpr int instantaneous_angle = 5302;
inline constexpr int adjusted_critical_current_ac = 5303;
inline constexpr int adjusted_critical_current_dc = 5304;
inline constexpr int backflash_probability = 5305;
inline constexpr int run_start_angle = 5306;
inline constexpr int run_end_angle = 5307;
inline constexpr int run_width = 5308;
inline constexpr int run_mean_ac = 5309;
inline constexpr int run_mean_dc = 5310;
inline constexpr int run_weighted_sum = 5311;
inline constexpr int run_width_sum = 5312;
inline constexpr int average_critical_current = 5313;

// Backflashover rate.
inline constexpr int exceedance_probability = 5401;
inline constexpr int strokes_to_towers = 5402;
inline constexpr int footing_value_rate = 5403;
// The values have gaps, such as 5404 just before this one. A new step needs a value that no other
// step holds, or the termination message could no longer tell the two apart.
inline constexpr int backflash_rate = 5405;

// The words of these steps (docs/errors.md shows the same).
std::span<const StepWords> step_words();

}  // namespace taven::backflash_step
