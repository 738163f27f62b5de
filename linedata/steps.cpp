#include "linedata/steps.h"

namespace taven::entry_step {

namespace {

// Each step that can fail: what failed, the codes it can give (with why)
// and what to do. docs/errors.md shows the same words; a test holds the two
// equal.
constexpr StepWords WORDS[] = {
    {thunder_days_from_hours,
     "Thunder days from a negative thunder-hour level (entry screen 1, thunder-day level 0)", "5",
     "enter a thunder-hour level of 0 or more, or a thunder-day level other than 0"},
    {conductor_sag_estimate,
     "Conductor sag estimate for a sag of 0: the span is too long for the estimate to be held", "6",
     "check the span length, or enter the sag"},
    {shield_wire_sag_estimate,
     "Shield wire sag estimate for a sag of 0: the span is too long for the estimate to be held",
     "6", "check the span length, or enter the sag"},
    {thunder_days_from_flash_density,
     "Thunder days from a negative ground flash density (a section of a route)", "5",
     "give the section a flash density above 0"},
};

}  // namespace

std::span<const StepWords> step_words() {
  return WORDS;
}

}  // namespace taven::entry_step
