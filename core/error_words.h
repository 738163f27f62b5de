// The run-time errors in words: for each error code what it means and what
// to do (and the reason a failed save shows on the screen); the form of the
// words of a step (each subsystem's steps.h has its steps' words) and the
// message made of a step's and a code's words. docs/errors.md shows the
// same words in its tables (a test holds them equal); the interactive
// program's save messages and taven-study's messages take them from here.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace taven {

struct ErrorCodeWords {
  int code;
  const char* meaning;
  const char* what_to_do;
  const char* save_reason;  // as a failed save shows it ("DISK FULL"); nullptr: not a file error
};

struct StepWords {
  int step;
  const char* what_failed;
  const char* codes;  // the codes the step can give, with why
  const char* what_to_do;
};

std::span<const ErrorCodeWords> error_code_words();

// The words of a code, or of a step among `steps`; nullptr for one that has
// none.
const ErrorCodeWords* find_code_words(int code);
const StepWords* find_step_words(std::span<const StepWords> steps, int step);

// The reason a failed save shows for a file error code ("DISK FULL"); a code
// without one of its own is a device I/O error.
std::string_view save_failure_reason(int code);

// What failed and what to check, in a few words, from the step's words
// among `steps` and the code's: "critical current at 6 µs: division by zero;
// enter a footing resistance above 0". A step's "as 3102" takes the advice
// of that step.
std::string failure_words(std::span<const StepWords> steps, int step, int code);

}  // namespace taven
