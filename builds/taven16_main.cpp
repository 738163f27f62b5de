// taven16, the earlier build 1.6.
#include "shell/interactive_main.h"

int main() {
  return taven::run_interactive(taven::build_1_6());
}
