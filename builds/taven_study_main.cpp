// taven-study: the calculation without the dialogue.
#include "study/study_main.h"

int main(int argc, char** argv) {
  return taven::study::study_main(argc, argv);
}
