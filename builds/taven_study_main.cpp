// taven-study: the calculation without the dialogue.
#include "study/commands/exit_status.h"
#include "study/commands/study_main.h"
#include "study/output/checked_output.h"

int main(int argc, char** argv) {
  const int status = taven::study::study_main(argc, argv);
  // A close can still fail where every write seemed to succeed.
  if (!taven::study::close_standard_output()) return taven::study::EXIT_INCOMPLETE;
  return status;
}
