#pragma once

namespace taven::study {

// The command line of taven-study; returns the exit status. What standard
// output still buffers is delivered and checked by the caller's
// close_standard_output, at the end of the program.
int study_main(int argc, char** argv);

}  // namespace taven::study
