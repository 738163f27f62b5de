/*
 * Answers a command line that carries arguments, without starting the interactive program. A lone
 * --help, -h or --version is answered on stdout; anything else is refused on stderr, followed by
 * the same usage text. The result is an exit status for the caller to use, since nothing here ends
 * the process.
 */
#include "shell/program_arguments.h"

#include <cstdio>
#include <string_view>

namespace taven {

std::string usage_text(const BuildProfile& build) {
  const std::string name(build.program_name);
  std::string text = "Usage: " + name + " [--help | --version]\n\n";
  text += name + " " + std::string(build.version) +
          " estimates the lightning performance of an overhead\n"
          "transmission line: the shielding failure rate, the backflashover rate over ten\n"
          "tower footing resistances and their total, per 100 km-years and per 100 mi-years.\n\n";
  text +=
      "It is an interactive program: start it without arguments in a terminal of at\n"
      "least 80 columns and 25 rows and answer its questions. Line data files and\n"
      "results files are kept on the drives A to D: the folder A (B, C, D) of the\n"
      "folder " +
      name +
      " is started in, or that folder itself. Printed summaries are\n"
      "appended to the file LPT1.PRN in the starting folder.\n\n";
  text += "The manual: man " + name + ". For many lines at once and sweeps: taven-study.\n";
  return text;
}

// Expects at least one argument: with argc 1, first is empty and the call ends in the refusal.
int answer_arguments(const BuildProfile& build, int argc, const char* const* argv) {
  const std::string_view name = build.program_name;
  const std::string_view first = argc > 1 ? argv[1] : "";
  const bool help = first == "--help" || first == "-h";
  const bool version = first == "--version";
  if (argc == 2 && (help || version)) {
    if (help) {
      std::fputs(usage_text(build).c_str(), stdout);
    } else {
      // A string_view need not end in a zero byte, so its length is passed as the precision, which
      // printf takes as an int.
      std::printf("%.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                  static_cast<int>(build.version.size()), build.version.data());
    }
    // An answer that could not be written (a full disk, a closed pipe) is a failure.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Names the argument that spoils the call: "--help x" reports x, while "x --help" reports x as
  // well, because there the first one is already unknown.
  const std::string_view unexpected = (help || version) && argc > 2 ? argv[2] : first;
  std::fprintf(stderr, "%.*s: unexpected argument '%.*s'\n\n", static_cast<int>(name.size()),
               name.data(), static_cast<int>(unexpected.size()), unexpected.data());
  std::fputs(usage_text(build).c_str(), stderr);
  return EXIT_USAGE_ERROR;
}

}  // namespace taven
