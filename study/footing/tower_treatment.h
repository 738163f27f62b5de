// The fewest towers to treat, worst first, for a line to meet a target
// rate: each tower treated has its footing brought down to one resistance.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "study/footing/footing_distribution.h"
#include "study/output/study_row.h"
#include "study/questions/rate_choice.h"

namespace taven::study {

struct TreatmentQuestion {
  Single treated_ohms = 0;  // the footing of a treated tower
  RateChoice rate;
  double at_most = 0;  // the target: the printed rate at most this
};

// The line with the `treated` worst towers treated.
struct TreatmentStep {
  size_t treated = 0;
  FootingDistribution footing{};
  StudyRow row;
  bool meets = false;  // computed, and the printed rate at most the target
};

struct TreatmentAnswer {
  size_t above = 0;                     // towers above treated_ohms: the most there are to treat
  TreatmentStep before;                 // no tower treated
  std::optional<TreatmentStep> fewest;  // the fewest treated that meet the target
  std::optional<TreatmentStep> best;    // when none meets: the lowest printed rate computed
  std::vector<StudyRow> failures;       // counts whose calculation failed
};

// The figures of the line with a footing distribution.
using LineWithFooting = std::function<StudyRow(const FootingDistribution&)>;
// Each step computed, in the order of the count.
using TreatmentStepSeen = std::function<void(const TreatmentStep&)>;

// Computes the line with 0, 1, 2, ... towers treated (the measured values
// sorted from the highest down, the highest treated first) until a count
// meets the target, or every tower above treated_ohms is treated: the first
// count that meets is the fewest, whatever the shape of the rate. The counts
// are computed on `jobs` threads and handed to `seen` in order, the last one
// being the fewest that meets, when one does.
TreatmentAnswer fewest_towers_to_treat(const std::vector<Single>& highest_first,
                                       const TreatmentQuestion& question, unsigned jobs,
                                       const LineWithFooting& line_with,
                                       const TreatmentStepSeen& seen);

}  // namespace taven::study
