// taven16, the earlier build 1.6.
#include "program/interactive_main.h"
#include "program/program_arguments.h"

// Without arguments the dialogue; --help and --version are answered without
// a terminal.
int main(int argc, char** argv) {
  if (argc > 1) return taven::answer_arguments(taven::build_1_6(), argc, argv);
  return taven::run_interactive(taven::build_1_6());
}
