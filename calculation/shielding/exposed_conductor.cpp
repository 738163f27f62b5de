/*
 * Decides whether lightning can pass the shield wire and hit one phase conductor, and how many
 * flashovers that causes. The conductor's insulation gives a critical current and from it a
 * striking distance; arcs of that radius about both wires then give the shield angle required,
 * which is compared with the angle the tower has. Only an exposed conductor goes on to the
 * exposure width and the largest stroke. The helpers fill one ConductorExposure in turn, each
 * reading fields set by those before it, so their order is fixed.
 */
#include "calculation/shielding/exposed_conductor.h"

#include <cmath>

#include "calculation/shielding/lightning_formulas.h"
#include "calculation/shielding/steps.h"
#include "core/certified_power.h"
#include "core/run_time_error.h"

namespace taven {

namespace step = shielding_step;

namespace {

// The conductor's striking distance: the corona and bundle radii round it,
// its surge impedance and the critical current of its insulation.
void find_striking_distance(const ExposedConductorInput& in, const LineData& line,
                            const FormulaSwitches& formulas, ConductorExposure& r) {
  const Single hc = in.conductor_avg_height;
  r.corona_radius = find_corona_radius(in.insulation_cfo, hc, step::conductor_corona_radius,
                                       step::conductor_corona_not_settled);
  const BundleRadius bundle =
      bundle_radius(line.subconductor_count, line.conductor_diameter, line.subconductor_spacing,
                    step::conductor_bundle_radius);
  r.bundle_radius = bundle.radius;
  r.bundle_count_assumed = bundle.count_assumed;
  // A single conductor has no bundle to add to its corona sheath.
  r.outer_radius = line.subconductor_count == 1 ? r.corona_radius
                                                : store(ext(r.corona_radius) + r.bundle_radius,
                                                        step::conductor_outer_radius);
  // From here each result feeds the next: impedance, current, distance. With 1000 kV and 400 ohms
  // the critical current is 2 x 1000 / 400 = 5 kA, and 10 x 5^0.65 gives a striking distance of
  // about 28.5 m.
  r.surge_impedance =
      surge_impedance(hc, r.outer_radius, r.bundle_radius, step::conductor_surge_impedance);
  r.critical_current =
      critical_current(in.insulation_cfo, r.surge_impedance, step::conductor_critical_current);
  r.striking_distance =
      striking_distance(r.critical_current, formulas, step::conductor_striking_distance);
}

// The conductor's distance across from its shield wire.
Extended across_to_shield_wire(const ExposedConductorInput& in, const LineData& line) {
  // The sign depends on which side the shield wire stands; both callers take the absolute value or
  // the square, so it does not matter to them.
  return ext(line.phase_x[in.conductor]) - line.shield_wire_x[in.shield];
}

// The shield angle the striking arcs require and the one the tower gives,
// from the reaches A and B.
void find_shield_angles(const ExposedConductorInput& in, const LineData& line,
                        ConductorExposure& r) {
  // Both roots rely on the caller having found A and B positive. With rc = 30 m, beta = 0.8, hc =
  // 18 m and hs = 26 m, A is 864 and B is 896, so X is about 0.54 m; over the height gap of 8 m
  // the required angle is about 3.9 degrees.
  r.reach_difference =
      store(std::sqrt(ext(r.shield_reach_sq)) - std::sqrt(ext(r.conductor_reach_sq)),
            step::reach_difference);
  // Both tangents divide by this gap, so shield wire and conductor at the same average height
  // cannot be evaluated.
  const Extended height_gap = ext(in.sw_avg_height) - in.conductor_avg_height;
  r.required_shield_angle =
      store(std::atan(checked_divide(r.reach_difference, height_gap, step::required_shield_angle)),
            step::required_shield_angle);
  const Extended dx = across_to_shield_wire(in, line);
  r.shield_tangent =
      store(checked_divide(std::fabs(dx), height_gap, step::shield_tangent), step::shield_tangent);
  // Negative when the shield wire stands farther out than the conductor.
  const bool shield_outside =
      std::fabs(line.shield_wire_x[in.shield]) > std::fabs(line.phase_x[in.conductor]);
  r.actual_shield_angle =
      store(std::atan(shield_outside ? -ext(r.shield_tangent) : ext(r.shield_tangent)),
            step::actual_shield_angle);
}

// An exposed conductor: the width of its exposure, the largest stroke that
// can reach it and its share of the shielding failures.
void find_exposure(const ExposedConductorInput& in, const LineData& line, Extended ground_reach,
                   ConductorExposure& r) {
  const Single hc = in.conductor_avg_height;
  const Single hs = in.sw_avg_height;
  const Single rc = r.striking_distance;
  const Single alpha = r.actual_shield_angle;
  const Single t = r.shield_tangent;
  const Extended dx = across_to_shield_wire(in, line);
  r.conductor_shield_distance =
      store(checked_sqrt(squared(dx) + squared(ext(hc) - hs), step::conductor_shield_distance),
            step::conductor_shield_distance);
  r.distance_ratio =
      store(checked_divide(r.conductor_shield_distance, 2 * ext(rc), step::distance_ratio),
            step::distance_ratio);
  const Single u = r.distance_ratio;
  // u must stay below 1: at a spacing of 2 rc or more the two arcs no longer cross. The arctangent
  // of u / sqrt(1 - u²) is the arcsine of u, so the exposure angle is |alpha| less the arccosine
  // of u. It is often negative, and side_reach then narrows the width.
  const Extended u_root = checked_sqrt(1 - squared(u), step::exposure_angle);
  r.exposure_angle =
      store(std::fabs(ext(alpha)) -
                (ext(PI_APPROX) / 2 - std::atan(checked_divide(u, u_root, step::exposure_angle))),
            step::exposure_angle);
  r.ground_ratio =
      store(checked_divide(ground_reach - hc, rc, step::ground_ratio), step::ground_ratio);
  const Single v = r.ground_ratio;
  const Extended side_reach = ext(rc) * std::sin(ext(r.exposure_angle));
  // When beta rc lies below the conductor, its arc is at full width above that level, so the whole
  // of rc counts. Otherwise the arc is cut at beta rc: with rc = 30, reach 24 and hc = 18, v is
  // 0.2 and about 29.4 m counts.
  if (ground_reach >= hc) {
    const Extended v_root = checked_sqrt(1 - squared(v), step::exposure_width);
    r.exposure_width = store(
        ext(rc) * std::cos(std::atan(checked_divide(v, v_root, step::exposure_width))) + side_reach,
        step::exposure_width);
  } else {
    r.exposure_width = store(side_reach + rc, step::exposure_width);
  }
  r.midpoint_height = store((ext(hc) + hs) / 2, step::midpoint_height);
  // This is the sine of the shield angle, got from its tangent. It is usually smaller than beta,
  // hence the absolute value below; a sine equal to beta would divide by zero. For t = 0.25, beta
  // = 0.8 and a midpoint of 22 m the distance is about 39.5 m, which the next step turns into
  // about 11.7 kA.
  const Extended t_sine = ext(t) / checked_sqrt(squared(t) + 1, step::max_striking_distance);
  r.max_striking_distance = store(
      std::fabs(checked_divide(r.midpoint_height, t_sine - in.beta, step::max_striking_distance)),
      step::max_striking_distance);
  r.max_current = stored_scaled_power(0.041L, r.max_striking_distance, 1.538L, step::max_current);
  r.probability_at_critical = stroke_probability(r.critical_current, step::probability_at_critical);
  r.probability_at_max = stroke_probability(r.max_current, step::probability_at_max);
  // Strokes below the critical current cause no flashover and those above the maximum cannot reach
  // the conductor, so the difference of the two probabilities counts. Dividing by 10 turns a width
  // in metres into km² per 100 km of line: 10 m is 1 km².
  r.contribution = store(ext(r.exposure_width) * (ext(in.ground_flash_density) / 10) *
                             (ext(r.probability_at_critical) - r.probability_at_max) / 2,
                         step::contribution);
}

}  // namespace

ConductorExposure evaluate_exposed_conductor(const ExposedConductorInput& in, const LineData& line,
                                             const FormulaSwitches& formulas) {
  ConductorExposure r;
  find_striking_distance(in, line, formulas, r);
  const Single hc = in.conductor_avg_height;
  const Single hs = in.sw_avg_height;
  const Single rc = r.striking_distance;
  // The arc of radius rc about each wire must reach the line at beta rc
  // above ground.
  const Extended ground_reach = ext(in.beta) * rc;
  r.conductor_reach_sq = store(squared(rc) - squared(ground_reach - hc), step::conductor_reach_sq);
  // Written as a negated test so that a NaN also returns untreated. The root of A is taken later
  // without a further check.
  if (!(r.conductor_reach_sq > 0)) return r;
  r.shield_reach_sq = store(squared(rc) - squared(ground_reach - hs), step::shield_reach_sq);
  if (!(r.shield_reach_sq > 0)) return r;
  r.treated = true;
  find_shield_angles(in, line, r);
  // The second condition is needed because the required angle can be negative: a conductor at or
  // inside the shield wire's vertical would otherwise pass.
  r.exposed = ext(r.actual_shield_angle) - r.required_shield_angle > 0 && r.actual_shield_angle > 0;
  // When skipped, contribution stays 0, so the caller can add it without testing exposed.
  if (r.exposed) find_exposure(in, line, ground_reach, r);
  r.required_angle_degrees =
      degrees_cut_to_hundredths(r.required_shield_angle, step::required_angle_degrees);
  r.actual_angle_degrees =
      degrees_cut_to_hundredths(r.actual_shield_angle, step::actual_angle_degrees);
  return r;
}

}  // namespace taven
