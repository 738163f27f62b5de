// taven-study: the calculation without the dialogue, for many lines and for
// parameter sweeps. The commands come from one table (command_table.cpp).
#include "study/commands/study_main.h"

#include <CLI/CLI.hpp>
#include <utility>
#include <vector>

#include "study/commands/command_table.h"
#include "study/commands/exit_status.h"
#include "study/output/checked_output.h"

namespace taven::study {

namespace {

const char* DESCRIPTION =
    "taven-study computes the lightning performance of transmission lines from their\n"
    "line data files, without the dialogue: the backflashover rate, the shielding\n"
    "failure rate (or the tripout rate of a line without shield wires) and the total,\n"
    "per 100 km-years and per 100 mi-years, exactly as the final results of taven\n"
    "print them.";

const char* EXAMPLES =
    "\nExamples:\n"
    "  taven-study run LINE1.DAT LINE2.DAT\n"
    "  taven-study run --format csv lines/*.dat > rates.csv\n"
    "  taven-study run --build 1.6 --beta 0.8 --results out LINE1.DAT\n"
    "  taven-study run --jobs 4 --format csv lines > rates.csv\n"
    "  find . -name '*.DAT' | taven-study run --files-from - --format csv\n"
    "  taven-study sweep LINE1.DAT --vary footing_scale=0.5:2:0.25 --plot footing.svg\n"
    "  taven-study sweep LINE1.DAT --vary insulation_length=2.5:4:0.25 --format json\n"
    "  taven-study sweep LINE1.DAT --vary footing_scale=0.5:2:0.25 --vary tower_height=30:50:5 \\\n"
    "      --plot grid.svg --at-most 2\n"
    "  taven-study target LINE1.DAT --vary footing_scale=0.5:2 --rate total --at-most 2\n"
    "  taven-study sensitivity LINE1.DAT --by 10% --plot tornado.svg\n"
    "\nExit status: 0 when every line was computed, 1 when some failed, 2 for a usage error;\n"
    "for target, 0 when a crossing was found and 1 when none was (see taven-study target "
    "--help).\n";

// The command line parsed and the command run; the help, the version and
// the parser's messages included.
int parse_and_run(int argc, char** argv) {
  CLI::App app{DESCRIPTION, "taven-study"};
  app.footer(EXAMPLES);
  app.set_version_flag("--version", "taven-study 1.7 (formulas of taven 1.7 and 1.6)");
  app.require_subcommand(1);
  std::vector<std::pair<CLI::App*, CommandRunner>> commands;
  for (const StudyCommand& command : study_commands()) {
    CLI::App* subcommand = app.add_subcommand(command.name, command.summary);
    commands.emplace_back(subcommand, command.set_up(*subcommand));
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? EXIT_COMPLETE : EXIT_USAGE;
  }
  for (const auto& [subcommand, run] : commands)
    if (subcommand->parsed()) return run();
  return EXIT_USAGE;  // a subcommand is required: the parse refuses none
}

}  // namespace

int study_main(int argc, char** argv) {
  guard_closed_standard_streams();
  int status = EXIT_COMPLETE;
  try {
    status = parse_and_run(argc, argv);
  } catch (const OutputWriteFailure& failure) {
    // The rows cannot reach their reader: the work stops here.
    report_standard_output_failure(failure.error());
    return EXIT_INCOMPLETE;
  }
  if (!flush_standard_output()) return EXIT_INCOMPLETE;
  return status;
}

}  // namespace taven::study
