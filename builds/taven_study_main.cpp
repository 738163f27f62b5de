// taven-study: the calculation without the dialogue.
#include "study/commands/study_main.h"

int main(int argc, char** argv) {
  return taven::study::study_main(argc, argv);
}
