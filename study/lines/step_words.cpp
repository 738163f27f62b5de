/*
 * Joins the step tables of five subsystems into one list and looks up failure messages in it.
 */
#include "study/lines/step_words.h"

#include <vector>

#include "calculation/backflash/steps.h"
#include "calculation/results/steps.h"
#include "calculation/shielding/steps.h"
#include "files/steps.h"
#include "linedata/steps.h"

namespace taven::study {

// Built on the first call and kept in a static, so the returned span stays valid after the call;
// C++ makes that initialization thread-safe.
std::span<const StepWords> all_step_words() {
  static const std::vector<StepWords> words = [] {
    std::vector<StepWords> all;
    for (std::span<const StepWords> table :
         {entry_step::step_words(), files_step::step_words(), shielding_step::step_words(),
          backflash_step::step_words(), results_step::step_words()})
      all.insert(all.end(), table.begin(), table.end());
    return all;
  }();
  return words;
}

std::string error_in_words(int step, int code) {
  return failure_words(all_step_words(), step, code);
}

}  // namespace taven::study
