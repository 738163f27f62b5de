// The lightning and line formulas shared by the shielding and the backflash
// calculations. Lengths in metres, conductor diameter and bundle spacing in
// millimetres, voltages in kV, currents in kA, impedances in ohms.
//
// Each takes the step number of the statement that calls it: a value the
// formula cannot use (the logarithm or root of a non-positive value, a
// division by zero, a result too large for a single-precision value) raises
// the run-time error at that step.
#pragma once

#include "core/formula_switches.h"
#include "core/numbers.h"

namespace taven {

// Ground flash density, flashes per km² per year: 0.04 Td^1.25.
Single flash_density_from_thunder_days(Single thunder_days, int step);

// Insulation flashover strength, kV, of an insulation striking distance in m:
// 820 kV/m at 2 µs, 585 kV/m at 6 µs.
Single flashover_strength_2us(Single length, int step);
Single flashover_strength_6us(Single length, int step);

// Striking distance of a stroke, m: 10 I^0.65 (8 I^0.65 in build 1.6).
Single striking_distance(Single current, const FormulaSwitches& formulas, int step);

// Width of ground from which a line of this height collects strokes, m:
// 28 h^0.6 (4 h^1.09 in build 1.6).
Single attraction_width(Single height, const FormulaSwitches& formulas, int step);

// Probability that the peak current of a stroke exceeds the current (kA):
// 1 / (1 + (I / 31)^2.6).
Single stroke_probability(Single stroke_current, int step);

// Six-step blocks after which a corona iteration that has not settled is
// given up as a calculation error.
inline constexpr int MAX_CORONA_BLOCKS = 1000;

// Radius (m) of the corona sheath of a conductor at `height` charged to
// `voltage`: the fixed point of R = V / (1500 ln(2h / R)) from R = 0.2 m, in
// blocks of six steps until the last step of a block changes R by at most
// 0.002 m. A faulty step raises at `step`; no settling within
// `max_blocks` raises error 5 at `not_settled_step`.
Single find_corona_radius(Single voltage, Single height, int step, int not_settled_step,
                          int max_blocks = MAX_CORONA_BLOCKS);

struct BundleRadius {
  Single radius = 0;           // m
  bool count_assumed = false;  // a count other than 1 to 4 taken as 4
};

// Geometric-mean radius (m) of a bundle of `subconductor_count` conductors of
// diameter d mm on a circle with neighbouring spacing s mm. A count that does
// not round to 1 to 4 is taken as 4 and flagged, so the caller can print the
// warning.
BundleRadius bundle_radius(Single subconductor_count, Single conductor_diameter,
                           Single subconductor_spacing, int step);

// Surge impedance with corona, ohms:
// 60 sqrt(ln(2h / outer_radius) ln(2h / inner_radius)).
Single surge_impedance(Single height, Single outer_radius, Single inner_radius, int step);

// Critical current, kA: the stroke current that raises a conductor of this
// surge impedance to the insulation voltage, 2 V / Z.
Single critical_current(Single voltage, Single impedance, int step);

// An angle in radians in degrees (180 x / pi), cut down to hundredths for
// printing.
Single degrees_cut_to_hundredths(Single radians, int step);

}  // namespace taven
