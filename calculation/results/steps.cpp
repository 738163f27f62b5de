#include "calculation/results/steps.h"

namespace taven::results_step {

namespace {

// Each step that can fail: what failed, the codes it can give (with why)
// and what to do. docs/errors.md shows the same words; a test holds the two
// equal.
constexpr StepWords WORDS[] = {
    {backflash_rate_mi, "Backflashover rate per 100 mi-years", "6", "check the line data"},
    {shielding_failure_rate_mi, "Shielding failure rate per 100 mi-years", "6",
     "check the line data"},
    {total_km, "Total rate per 100 km-years", "6", "check the line data"},
    {total_mi, "Total rate per 100 mi-years", "6", "check the line data"},
    {close_results_file, "Closing the results file (the interactive program)", "61 disk full, 57",
     "free some space and run again: the file may be incomplete"},
};

}  // namespace

std::span<const StepWords> step_words() {
  return WORDS;
}

}  // namespace taven::results_step
