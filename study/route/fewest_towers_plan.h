// The fewest towers in total, over the sections of a route, whose treatment
// brings the route's figure to a target: a dynamic programme over the number
// of towers treated, exact in whole numbers.
//
// Each section offers its counts of towers treated (its worst towers first),
// each with its exact contribution to the route's figure. best(j, k), the
// lowest sum of the first j sections' contributions with exactly k towers
// treated among them, is the minimum over the counts c of section j of
// best(j - 1, k - c) + its contribution at c: any plan is a plan for the
// first j - 1 sections and a count for section j, so the minimum over both
// is the minimum over every plan. The smallest k whose best over all
// sections meets the target is the fewest towers of any plan, and the plan
// found for it has the lowest figure of the plans with that many towers.
// Nothing is estimated: every count of every section is considered.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "study/route/exact_decimal.h"

namespace taven::study {

// A section's contribution to the route's figure with c of its towers
// treated, c = 0 .. n; none for a count that could not be computed (it is
// no choice). weight[0] must be given.
struct SectionChoices {
  std::vector<std::optional<WideWhole>> weight;
};

struct PlanQuestion {
  std::vector<SectionChoices> sections;
  WideWhole fixed = 0;    // the part of the figure no treatment changes
  WideWhole at_most = 0;  // the target: the figure at most this
};

struct PlanAnswer {
  bool met = false;
  // Per section, the towers treated: when met, a plan with the fewest
  // towers (and of those the lowest figure); otherwise the plan with the
  // lowest figure there is, with the fewest towers for it.
  std::vector<size_t> treated;
  size_t towers = 0;        // their sum
  WideWhole figure = 0;     // the plan's figure
  WideWhole untreated = 0;  // the figure with no tower treated
  // best[k]: the lowest figure of any plan of at most k towers, for k = 0 to
  // `towers`.
  std::vector<WideWhole> best;
};

// Plans on `jobs` threads; the answer is the same for every number.
// Raises std::overflow_error when the contributions are too large to be
// planned exactly (their changes summed reach 2^61).
// The programme keeps every stage of it while they take at most
// `stage_memory` bytes; beyond, only some, and computes the others again to
// trace the plan back (the same plan, in about twice the time).
inline constexpr size_t STAGE_MEMORY = size_t{128} << 20;
PlanAnswer plan_fewest_towers(const PlanQuestion& question, unsigned jobs,
                              size_t stage_memory = STAGE_MEMORY);

}  // namespace taven::study
