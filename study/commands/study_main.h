#pragma once

namespace taven::study {

// The command line of taven-study; returns the exit status.
int study_main(int argc, char** argv);

}  // namespace taven::study
