// The command line of taven and taven16: they take no arguments but answer
// --help and --version, without a terminal.
#pragma once

#include <string>

#include "core/build_profile.h"

namespace taven {

constexpr int EXIT_USAGE_ERROR = 2;

// What the program is and how it is used, for --help and usage errors.
std::string usage_text(const BuildProfile& build);

// Answers a command line that has arguments: --help (or -h) prints the usage
// and --version the version on standard output, exit status 0; anything
// else is a usage error, reported with the usage on standard error, exit
// status 2.
int answer_arguments(const BuildProfile& build, int argc, const char* const* argv);

}  // namespace taven
