// taven, build 1.7.
#include "shell/interactive_main.h"

// Takes no arguments; the dialogue's result becomes the exit status.
int main() {
  return taven::run_interactive(taven::build_1_7());
}
