// The exit statuses of taven-study, for every command.
#pragma once

namespace taven::study {

// Every line computed; for a design question, the question answered.
inline constexpr int EXIT_COMPLETE = 0;
// Some line or value could not be computed, an output could not be written,
// or a design question has no answer.
inline constexpr int EXIT_INCOMPLETE = 1;
// The command line was refused; nothing was computed.
inline constexpr int EXIT_USAGE = 2;

// A reader of standard output that goes away (`| head`) ends the program by
// SIGPIPE, without a message, as other programs end (checked_output.h): a
// shell shows 141.

}  // namespace taven::study
