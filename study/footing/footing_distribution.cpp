#include "study/footing/footing_distribution.h"

#include <algorithm>

namespace taven::study {

size_t footing_rank(int k, size_t towers) {
  // ceil(k n / 10) in whole numbers: no rounding of a share for any n.
  return (static_cast<size_t>(k) * towers + FOOTING_VALUES - 1) / FOOTING_VALUES;
}

FootingDistribution footing_distribution(const std::vector<Single>& highest_first) {
  return treated_distribution(highest_first, 0, 0);
}

size_t towers_above(const std::vector<Single>& highest_first, Single ohms) {
  return static_cast<size_t>(std::partition_point(highest_first.begin(), highest_first.end(),
                                                  [&](Single v) { return v > ohms; }) -
                             highest_first.begin());
}

FootingDistribution treated_distribution(const std::vector<Single>& highest_first,
                                         Single treated_ohms, size_t treated) {
  // Treated, the values from the highest down are: the untreated values
  // above the treatment, the treated towers at treated_ohms, then the
  // values that were at or below it.
  const size_t above = treated == 0 ? 0 : towers_above(highest_first, treated_ohms);
  treated = std::min(treated, above);
  FootingDistribution footing{};
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    const size_t rank = footing_rank(k, highest_first.size());
    if (rank <= above - treated) {
      footing[k] = highest_first[treated + rank - 1];
    } else if (rank <= above) {
      footing[k] = treated_ohms;
    } else {
      footing[k] = highest_first[rank - 1];
    }
  }
  return footing;
}

LineData with_footing(const LineData& line, const FootingDistribution& footing) {
  LineData changed = line;
  for (int k = 1; k <= FOOTING_VALUES; ++k) changed.footing_percentile[k] = footing[k];
  return changed;
}

FootingDistribution footing_of(const LineData& line) {
  FootingDistribution footing{};
  for (int k = 1; k <= FOOTING_VALUES; ++k) footing[k] = line.footing_percentile[k];
  return footing;
}

}  // namespace taven::study
