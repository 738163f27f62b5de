#include "program/program_arguments.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/version_notice.h"

namespace taven {

std::string usage_text(const BuildProfile& build) {
  const std::string name(build.program_name);
  const std::string version(build.version);
  return "Usage: " + name + " [--help | --version]\n\n" + name + " " + version +
         " estimates the lightning performance of an overhead transmission\n"
         "line: the shielding failure rate, the backflashover rate over ten tower footing\n"
         "resistances and their total, per 100 km-years and per 100 mi-years.\n\n"
         "It is an interactive program on an 80 x 25 text screen: start it without\n"
         "arguments in a terminal of at least 80 columns and 25 rows and answer its\n"
         "questions. Line data files and results files are kept on the drives A to D:\n"
         "the folders A, B, C and D of the folder it is started in, or that folder\n"
         "itself. Printed summaries are appended to the file LPT1.PRN there.\n\n"
         "The manual: man " +
         name +
         "; the line data file: man 5 taven-line-data.\n"
         "For many lines at once, and sweeps: taven-study.\n";
}

int answer_arguments(const BuildProfile& build, int argc, const char* const* argv) {
  const std::string_view name = build.program_name;
  const std::string_view first = argc > 1 ? argv[1] : "";
  const bool help = first == "--help" || first == "-h";
  const bool version = first == "--version";
  if (argc == 2 && (help || version)) {
    if (help) {
      std::fputs(usage_text(build).c_str(), stdout);
    } else {
      std::fputs(version_notice(name, build.version).c_str(), stdout);
    }
    // An answer that could not be written (a full disk, a closed pipe) is a failure.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const std::string_view unexpected = (help || version) && argc > 2 ? argv[2] : first;
  // One line on what is wrong and where to look, as command-line tools do;
  // the whole usage only when asked for.
  std::fprintf(stderr,
               "%.*s: unexpected argument '%.*s'\nTry '%.*s --help' for more information.\n",
               static_cast<int>(name.size()), name.data(), static_cast<int>(unexpected.size()),
               unexpected.data(), static_cast<int>(name.size()), name.data());
  // A file named as one names it to other programs: say where files go in.
  if (!unexpected.empty() && unexpected.front() != '-') {
    const std::string build_option =
        build.version == build_1_7().version ? "" : " --build " + std::string(build.version);
    std::fprintf(stderr,
                 "%.*s reads its line data files with menu choice 2; taven-study computes one from "
                 "the command line: taven-study run%s '%.*s'\n",
                 static_cast<int>(name.size()), name.data(), build_option.c_str(),
                 static_cast<int>(unexpected.size()), unexpected.data());
  }
  return EXIT_USAGE_ERROR;
}

}  // namespace taven
