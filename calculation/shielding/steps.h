// Step numbers of the shielding calculation: each statement that can fail
// carries its own number, which the termination message shows.
#pragma once

#include <span>

#include "core/error_words.h"

namespace taven::shielding_step {

// Shielding procedure: shield-wire heights, strokes to the line, the exposed
// conductors and the BETA guess.
inline constexpr int sw_height_sum = 4101;
// The hundreds tell the part of the calculation: 41xx the procedure around the conductors, 42xx
// one conductor, 43xx the line without shield wires. A number must stay unique across all three
// groups, since the termination message shows it to tell one failing statement from another.
inline constexpr int sw_tower_height = 4102;
inline constexpr int sw_avg_height = 4103;
inline constexpr int ground_flash_density = 4104;
inline constexpr int sw_separation = 4105;
inline constexpr int sw_attraction_width = 4106;
inline constexpr int strokes_to_line = 4107;
// The numbers jump from 4107 to 4110 here and from 4113 to 4120 below, so a step cannot be found
// by counting on from its neighbour.
inline constexpr int exposed_conductor = 4110;
inline constexpr int exposed_shield = 4111;
inline constexpr int insulation_cfo = 4112;
inline constexpr int conductor_avg_height = 4113;
// The guess is 22 / hc held within 0.6 to 0.9: a height of 27.5 gives 0.8, 20 gives 1.1 and so
// 0.9, 44 gives 0.5 and so 0.6.
inline constexpr int beta_guess = 4120;
inline constexpr int shielding_failure_rate = 4121;

// Exposure of one conductor.
inline constexpr int conductor_corona_radius = 4201;
// Numbered apart from 4201, so the message can tell a corona radius that did not settle from one
// whose computation failed.
inline constexpr int conductor_corona_not_settled = 4202;
inline constexpr int conductor_bundle_radius = 4203;
inline constexpr int conductor_outer_radius = 4204;
inline constexpr int conductor_surge_impedance = 4205;
inline constexpr int conductor_critical_current = 4206;
inline constexpr int conductor_striking_distance = 4207;
inline constexpr int conductor_reach_sq = 4208;
inline constexpr int shield_reach_sq = 4209;
inline constexpr int reach_difference = 4210;
inline constexpr int required_shield_angle = 4211;
inline constexpr int shield_tangent = 4212;
inline constexpr int actual_shield_angle = 4213;
inline constexpr int conductor_shield_distance = 4214;
inline constexpr int distance_ratio = 4215;
inline constexpr int exposure_angle = 4216;
inline constexpr int ground_ratio = 4217;
inline constexpr int exposure_width = 4218;
inline constexpr int midpoint_height = 4219;
inline constexpr int max_striking_distance = 4220;
inline constexpr int max_current = 4221;
inline constexpr int probability_at_critical = 4222;
inline constexpr int probability_at_max = 4223;
inline constexpr int contribution = 4224;
inline constexpr int required_angle_degrees = 4225;
inline constexpr int actual_angle_degrees = 4226;

// Line without shield wires.
inline constexpr int top_phases = 4301;
inline constexpr int top_phase_height = 4302;
inline constexpr int top_phase_separation = 4303;
inline constexpr int unshielded_flash_density = 4304;
inline constexpr int unshielded_attraction_width = 4305;
inline constexpr int unshielded_strokes_to_line = 4306;
// From here to 4313 the quantities repeat those of 4112 and 4201 to 4206 under numbers of their
// own, so the message also tells which path failed: a critical current is 4206 there and 4313
// here.
inline constexpr int unshielded_insulation_cfo = 4307;
inline constexpr int unshielded_corona_radius = 4308;
inline constexpr int unshielded_corona_not_settled = 4309;
inline constexpr int unshielded_bundle_radius = 4310;
inline constexpr int unshielded_outer_radius = 4311;
inline constexpr int unshielded_surge_impedance = 4312;
inline constexpr int unshielded_critical_current = 4313;
inline constexpr int unshielded_probability = 4314;
inline constexpr int tripout_rate = 4315;

// The words of these steps (docs/errors.md shows the same).
std::span<const StepWords> step_words();

}  // namespace taven::shielding_step
