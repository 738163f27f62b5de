// The commands of taven-study, one table: each command's name, its line in
// the help, and the set-up of its options, which returns the function that
// runs the command once the command line is parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <span>

namespace taven::study {

// Runs a parsed command; returns the exit status.
using CommandRunner = std::function<int()>;

struct StudyCommand {
  const char* name;
  const char* summary;
  // Adds the command's arguments and options to its subcommand; the runner
  // reads what the parse stored in them.
  CommandRunner (*set_up)(CLI::App& command);
};

std::span<const StudyCommand> study_commands();

}  // namespace taven::study
