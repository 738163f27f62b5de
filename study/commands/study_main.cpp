// taven-study: the calculation without the dialogue, for many lines and for
// parameter sweeps. The commands come from one table (command_table.cpp).
#include "study/commands/study_main.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/build_profile.h"
#include "core/version_notice.h"
#include "study/commands/command_table.h"
#include "study/commands/exit_status.h"
#include "study/commands/help_format.h"
#include "study/commands/rows_output.h"
#include "study/output/checked_output.h"
#include "study/output/study_message.h"
#include "text/closest_name.h"

namespace taven::study {

namespace {

const char* DESCRIPTION =
    "taven-study computes the lightning performance of transmission lines from\n"
    "their line data files, without the dialogue: the backflashover rate, the\n"
    "shielding failure rate (or the tripout rate of a line without shield wires)\n"
    "and the total, per 100 km-years and per 100 mi-years, exactly as the final\n"
    "results of taven print them.";

const char* EXAMPLES =
    "\nExamples:\n"
    "  taven-study run LINE1.DAT LINE2.DAT\n"
    "  taven-study run -f csv lines/*.dat -o rates.csv\n"
    "  taven-study run --build 1.6 --beta 0.8 --results out LINE1.DAT\n"
    "  taven-study run -j 4 -f csv lines > rates.csv\n"
    "  find . -name '*.DAT' | taven-study run --files-from - -f csv\n"
    "  taven-study sweep LINE1.DAT --vary footing_scale=0.5:2:0.25 --plot footing.svg\n"
    "  taven-study sweep LINE1.DAT --vary insulation_length=2.5:4:0.25 -f json\n"
    "  taven-study sweep LINE1.DAT --vary footing_scale=0.5:2:0.25 \\\n"
    "      --vary tower_height=30:50:5 --plot grid.svg --at-most 2\n"
    "  taven-study target LINE1.DAT --vary footing_scale=0.5:2 --at-most 2\n"
    "  taven-study sensitivity LINE1.DAT --by 10% --plot tornado.png\n"
    "  taven-study footing LINE1.DAT --measured towers.csv --column footing_ohm \\\n"
    "      --improve-to 10 --at-most 2\n"
    "  taven-study route route.csv --plot pareto.svg\n"
    "  taven-study route route.csv --improve-to 10 --at-most 3 --write treated\n"
    "\nExit status: 0 when every line was computed, 1 when some failed, 2 for a\n"
    "usage error; for target, 0 when a crossing was found and 1 when none was\n"
    "(see taven-study target --help); for footing --improve-to, 1 when no count\n"
    "of towers meets the target; for route --improve-to, 1 when no plan meets it.\n";

// "run, sweep or target".
std::string names_in_words(const std::vector<std::string>& names) {
  std::string words;
  // The first name is tested before the last, so that a single name gets no " or ". Two names give
  // "run or sweep".
  for (size_t i = 0; i < names.size(); ++i)
    words += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return words;
}

std::vector<std::string> command_names() {
  std::vector<std::string> names;
  for (const StudyCommand& command : study_commands()) names.emplace_back(command.name);
  return names;
}

// The options of a command by their names as typed ("--format", "-f").
std::vector<std::string> option_names(const CLI::App& command) {
  std::vector<std::string> names;
  // CLI11 keeps the names without their dashes; they are put back here so that they compare equal
  // to the words typed and can be shown in suggestions.
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// The first word that names no command, when the command itself is mistyped.
std::optional<std::string> unknown_command(int argc, char** argv) {
  // Only the first word without a dash is judged: in 'rum LINE1.DAT' that is rum. Once it matches
  // a command, what follows is left to the parser, and so is a command line of options alone.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.empty() || word[0] == '-') continue;
    for (const std::string& name : command_names())
      if (name == word) return std::nullopt;
    return word;
  }
  return std::nullopt;
}

// An argument of the command that is no option of it: "--fromat".
std::optional<std::string> unknown_option(const CLI::App& command, int argc, char** argv) {
  const std::vector<std::string> known = option_names(command);
  bool after_command = false;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == command.get_name()) after_command = true;
    // After -- every argument is positional, even one with a leading dash, so the search ends
    // there.
    if (!after_command || word == "--") {
      if (word == "--") break;
      continue;
    }
    // A lone - can stand for standard input, and -5 or -.5 is a negative number, so none of these
    // counts as a mistyped option.
    if (word.size() < 2 || word[0] != '-' || (word[1] >= '0' && word[1] <= '9') || word[1] == '.')
      continue;
    // A value joined to the name is cut off before the lookup: --fromat=csv becomes --fromat, and
    // -xcsv becomes -x.
    if (word.rfind("--", 0) == 0) word = word.substr(0, word.find('='));
    if (word.rfind("--", 0) != 0) word = word.substr(0, 2);
    if (std::find(known.begin(), known.end(), word) == known.end()) return word;
  }
  return std::nullopt;
}

// A parse error in the program's own words, each line of it after
// "taven-study: ". A mistyped option is named first, before any option it
// leaves missing.
void report_parse_error(const CLI::ParseError& e, const CLI::App* command, int argc, char** argv) {
  std::string message = e.what();
  const std::optional<std::string> option =
      command != nullptr ? unknown_option(*command, argc, argv) : std::nullopt;
  if (option) {
    const std::string typed =
        option->size() > QUOTED_EXCERPT_BYTES ? quoted_excerpt(*option) : *option;
    message = "unknown option " + typed + " of " + command->get_name() +
              did_you_mean(*option, option_names(*command));
  } else if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr && command != nullptr) {
    std::string extras;
    for (const std::string& extra : command->remaining())
      extras += (extras.empty() ? "" : ", ") + quoted_excerpt(extra);
    if (!extras.empty()) message = command->get_name() + " takes no further argument: " + extras;
  }
  // A number option's own check: "--jobs: wants ..." reads "--jobs wants ...".
  const size_t wants = message.find(": wants ");
  if (message.rfind('-', 0) == 0 && wants != std::string::npos && message.find(' ') == wants + 1)
    message.erase(wants, 1);
  if (command == nullptr && dynamic_cast<const CLI::RequiredError*>(&e) != nullptr)
    message = "a command is needed: one of " + names_in_words(command_names());
  report_message(message);
  report_message("'taven-study" + std::string(command != nullptr ? " " : "") +
                 (command != nullptr ? command->get_name() : "") + " --help' lists the options");
}

// The files a command reads, which --output must not replace (a route's own
// inputs, the files it names, the route command checks once it has read it).
std::vector<std::string> input_paths(const CLI::App& command) {
  std::vector<std::string> inputs;
  for (const char* name : {"FILE", "LINE", "ROUTE", "--files-from", "--measured"}) {
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr) continue;
    for (const std::string& path : option->results()) inputs.push_back(path);
  }
  return inputs;
}

// Runs the parsed command, with its rows into --output's file when given.
int run_command(const CLI::App& command, const CommandRunner& run, const std::string& output) {
  if (output.empty()) return run();
  if (auto clash = output_clashes_with_inputs(output, input_paths(command))) {
    report_message(*clash);
    return EXIT_USAGE;
  }
  RowsOutputFile file;
  if (auto refused = file.open(output)) {
    report_message(*refused);
    return EXIT_USAGE;
  }
  const int status = run();
  // A command refused before its work leaves the file as it was (or never
  // makes it): the new one is dropped.
  if (status == EXIT_USAGE) return status;
  if (!file.commit()) return EXIT_INCOMPLETE;
  return status;
}

}  // namespace

namespace {

// The command line parsed and the command run; the help, the version and
// the parser's messages included.
int parse_and_run(int argc, char** argv) {
  if (const auto word = unknown_command(argc, argv)) {
    report_message("unknown command " + quoted_excerpt(*word) +
                   did_you_mean(*word, command_names()));
    report_message("'taven-study --help' lists the options");
    return EXIT_USAGE;
  }
  CLI::App app{DESCRIPTION, "taven-study"};
  auto formatter = std::make_shared<StudyHelpFormatter>();
  formatter->label("Positionals", "Arguments");
  app.formatter(formatter);
  // A repeated option takes its last value, as most tools do (--vary and
  // the files gather every value).
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag("-h,--help", "show this help and exit");
  app.footer(EXAMPLES);
  std::string version = version_notice("taven-study", build_1_7().version);
  version.pop_back();  // CLI11 ends the text with its own line feed
  app.set_version_flag("--version", version, "show the version and exit");
  app.require_subcommand(1);
  struct ParsedCommand {
    CLI::App* app;
    CommandRunner run;
    std::shared_ptr<std::string> output;
  };
  std::vector<ParsedCommand> commands;
  for (const StudyCommand& command : study_commands()) {
    CLI::App* subcommand = app.add_subcommand(command.name, command.summary);
    subcommand->group("Commands");
    CommandRunner run = command.set_up(*subcommand);
    auto output = std::make_shared<std::string>();
    subcommand
        ->add_option("-o,--output", *output,
                     "write the rows (all that goes to standard output) into FILE, which "
                     "appears complete when the command is done (default: standard output)")
        ->option_text("FILE");
    commands.push_back({subcommand, std::move(run), output});
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e) == 0 ? EXIT_COMPLETE : EXIT_USAGE;
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e) == 0 ? EXIT_COMPLETE : EXIT_USAGE;
  } catch (const CLI::ParseError& e) {
    const CLI::App* parsed = nullptr;
    for (const ParsedCommand& c : commands)
      if (c.app->parsed()) parsed = c.app;
    report_parse_error(e, parsed, argc, argv);
    return EXIT_USAGE;
  }
  for (const ParsedCommand& c : commands)
    if (c.app->parsed()) return run_command(*c.app, c.run, *c.output);
  return EXIT_USAGE;  // a command is required: the parse refuses none
}

}  // namespace

int study_main(int argc, char** argv) {
  guard_closed_standard_streams();
  try {
    return parse_and_run(argc, argv);
  } catch (const OutputWriteFailure& failure) {
    // The rows cannot reach their reader: the work stops here.
    report_standard_output_failure(failure.error());
    return EXIT_INCOMPLETE;
  }
}

}  // namespace taven::study
