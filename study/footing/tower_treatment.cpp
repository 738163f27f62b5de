/*
 * Finds the smallest number of treated towers that meets the target by trying 0, 1, 2 and so on.
 * One callback hands out counts, the next computes a step for each, possibly several at once, and
 * the last records the steps in order. The flag met links the last to the first and ends the
 * search.
 */
#include "study/footing/tower_treatment.h"

#include <atomic>

#include "parallel/ordered_parallel_map.h"

namespace taven::study {

TreatmentAnswer fewest_towers_to_treat(const std::vector<Single>& highest_first,
                                       const TreatmentQuestion& question, unsigned jobs,
                                       const LineWithFooting& line_with,
                                       const TreatmentStepSeen& seen) {
  TreatmentAnswer answer;
  answer.above = towers_above(highest_first, question.treated_ohms);
  // Counts already handed out when one meets are computed, not kept.
  std::atomic<bool> met = false;
  size_t next = 0;
  ordered_parallel_map<size_t>(
      jobs,
      [&]() -> std::optional<size_t> {
        // The bound is inclusive: with 3 towers above the treated value, counts 0 to 3 give four
        // steps.
        if (met.load() || next > answer.above) return std::nullopt;
        return next++;
      },
      [&](size_t treated) {
        TreatmentStep step;
        step.treated = treated;
        step.footing = treated_distribution(highest_first, question.treated_ohms, treated);
        step.row = line_with(step.footing);
        step.meets = step.row.ok && printed_figure(step.row, question.rate) <= question.at_most;
        return step;
      },
      [&](TreatmentStep& step) {
        if (met.load()) return;
        if (step.treated == 0) answer.before = step;
        if (!step.row.ok) {
          answer.failures.push_back(step.row);
        } else if (!answer.best || printed_figure(step.row, question.rate) <
                                       printed_figure(answer.best->row, question.rate)) {
          // Strictly lower replaces, so of equal printed rates the smaller count stays.
          answer.best = step;
        }
        seen(step);
        if (step.meets) {
          answer.fewest = step;
          // best is kept for the case that no count meets.
          answer.best.reset();
          met.store(true);
        }
      });
  return answer;
}

}  // namespace taven::study
