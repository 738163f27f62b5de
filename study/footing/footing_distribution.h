// The ten footing values of a line from the measured footing resistance of
// its towers. footing_percentile[k] is the resistance that 10 k percent of
// the towers exceed: k = 1 the highest value, k = 10 the lowest. From n
// measured values, sorted from the highest down, it is the value of rank
// ceil(k n / 10): the highest measured value that at least 10 k percent of
// the towers reach or exceed. The rule is the same for any number of
// towers: ten towers give their own ten values, one tower gives its value
// ten times, and every value is a measured one (nothing is interpolated).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/numbers.h"
#include "linedata/line_data.h"

namespace taven::study {

// footing_percentile[1 .. 10] as the line data set holds them (slot 0 unused).
using FootingDistribution = std::array<Single, FOOTING_VALUES + 1>;

// The rank, counted from 1 at the highest value, of the measured value that
// stands for footing_percentile[k] among `towers` values: ceil(k towers / 10).
size_t footing_rank(int k, size_t towers);

// The ten values of measured values sorted from the highest down (at least one).
FootingDistribution footing_distribution(const std::vector<Single>& highest_first);

// How many of the values (sorted from the highest down) are above `ohms`:
// the towers a treatment down to `ohms` can improve.
size_t towers_above(const std::vector<Single>& highest_first, Single ohms);

// The ten values once the `treated` highest values above `treated_ohms` are
// brought down to it; values at or below it stay as they are, and `treated`
// counts at most the values above it.
FootingDistribution treated_distribution(const std::vector<Single>& highest_first,
                                         Single treated_ohms, size_t treated);

// The line with these ten footing values; everything else as it was.
LineData with_footing(const LineData& line, const FootingDistribution& footing);

// The line's own ten values.
FootingDistribution footing_of(const LineData& line);

}  // namespace taven::study
