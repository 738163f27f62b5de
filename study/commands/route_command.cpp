/*
 * Runs one route from its parsed options to an exit status. The checks come first, from the plot
 * path over the target and the route file to the output folder, and end in a usage status before
 * any section is computed. answer_route then computes the figures and, when a target was given,
 * looks for a plan. One of two reports follows: figures without a target, the plan with one. Both
 * write the section files first, then standard output, then failures and the plot, and fold what
 * went wrong into the status.
 */
#include "study/commands/route_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/question_report.h"
#include "study/commands/rows_output.h"
#include "study/lines/input_overwrite.h"
#include "study/output/checked_output.h"
#include "study/output/progress_bar.h"
#include "study/output/study_message.h"
#include "study/output/study_row.h"
#include "study/output/terminal_text.h"
#include "study/plots/plot_file.h"
#include "study/route/route_figures.h"
#include "study/route/route_output.h"
#include "study/route/route_plan.h"
#include "study/route/route_plots.h"
#include "study/route/route_question.h"
#include "study/route/route_report.h"
#include "study/route/route_sections.h"
#include "study/route/section_files.h"

namespace taven::study {

namespace {

// The option values, at their defaults until the parser fills them through references. They must
// therefore outlive the set-up function, which is why they are held by a shared pointer.
struct RouteArguments {
  std::string route_file;
  std::string length_unit = "km";
  std::string improve_to;
  // Optional, so that a target of 0 can be told from no target given.
  std::optional<double> at_most;
  std::optional<double> at_most_per_year;
  std::string rate = "total";
  std::string units = "km";
  std::string write_dir;
  std::string plot_path;
  std::string format = "table";
  unsigned jobs = usable_cpus();
  std::string build = "1.7";
  std::optional<double> beta;
  const CLI::App* command = nullptr;  // for the --output that study_main adds
};

// By the rules in this text, a flash density of 4 is a thunder-day level of 100^0.8, about 39.8.
// Sections of 40 km at 2.5 and 60 km at 1.0 give 1.0 and 0.6 flashovers a year: 1.6 for the route,
// at a rate of 160 / 100 = 1.6.
const char* FOOTER =
    "\nThe route file is a CSV file with a header and one row a section. Its columns:\n"
    "  section             the section's name (each its own)\n"
    "  line                its line data file, relative to the route file\n"
    "  length              its length, in km (or mi with --length-unit mi), above 0\n"
    "  thunder_days        the thunder-day level, instead of the line data file's\n"
    "  flash_density       or a ground flash density (flashes per km2 and year), whose\n"
    "                      thunder-day level is (density / 0.04)^(1 / 1.25)\n"
    "  thunder_hours       or a thunder-hour level, turned into thunder days as entry\n"
    "                      screen 1 turns it\n"
    "  measured            the measured footing of the section's towers (a CSV file,\n"
    "                      relative to the route file): the line's ten footing values\n"
    "                      by the rule of taven-study footing\n"
    "  measured_column     the column of the footing values in it (name or number)\n"
    "  measured_id_column  the column that names each tower\n"
    "section, line and length are required; at most one of the three lightning columns\n"
    "may be given in a row. A bad cell is a usage error naming its row and column.\n"
    "\n"
    "A section's flashovers a year is its printed rate (per 100 km-years for lengths in\n"
    "km, per 100 mi-years for lengths in mi) times its length / 100, to four decimals;\n"
    "the route's flashovers a year is the sum of the sections', and its rates the sum of\n"
    "the printed rates times the lengths over the length, to three decimals.\n"
    "\n"
    "--improve-to R with --at-most RATE (the route's length-weighted rate) or\n"
    "--at-most-per-year N (its flashovers a year): the treatment with the fewest towers\n"
    "in all, over the sections with measured towers, each section's worst towers first,\n"
    "each brought down to R ohm. Every count of every section is computed, and the plan\n"
    "is the exact minimum over them (method.md, in /usr/share/doc/taven with the\n"
    "package, says why).\n"
    "\n"
    "Exit status: 0 when every section was computed (with --improve-to: and the target\n"
    "is met), 1 when a section failed, the target cannot be met or a file could not be\n"
    "written, 2 for a usage error (a bad cell of the route or of a measured file included).\n";

// The route's sections; every problem on standard error when there are any.
std::optional<Route> read_route(const RouteArguments& args) {
  // The option check lets only km and mi through, so the fallback to km merely satisfies the
  // optional.
  RouteRead read = read_route_file(args.route_file,
                                   parse_length_unit(args.length_unit).value_or(LengthUnit::km));
  for (const std::string& problem : read.errors) report_message(problem);
  // An empty optional tells the caller that the route cannot be used; the problems themselves have
  // been reported by then.
  return std::move(read.route);
}

// The outputs of the command refused before any work when they would replace
// an input: --output and --plot.
bool outputs_sound(const RouteArguments& args, const Route& route) {
  // The inputs are known only once the route file has been read, so this cannot run along with the
  // earliest check of the plot path.
  const std::vector<std::string> inputs = route_inputs(route);
  // The lookup gives null rather than throwing when the command has no such option, and the check
  // is then skipped.
  if (const CLI::Option* option = args.command->get_option_no_throw("--output")) {
    if (!option->results().empty()) {
      // When the option was given more than once, the last value is the one checked.
      if (auto clash = output_clashes_with_inputs(option->results().back(), inputs)) {
        report_message(*clash);
        return false;
      }
    }
  }
  if (args.plot_path.empty()) return true;
  for (const std::string& input : inputs) {
    if (auto overwrite = find_output_overwriting_input(args.plot_path, input)) {
      report_message(input_overwrite_message(*overwrite, "the plot"));
      return false;
    }
  }
  return true;
}

// Writes each of the sections' line data files into --write's folder;
// false when one could not be written (said on standard error).
bool write_sections(const RouteArguments& args, const Route& route,
                    const std::vector<size_t>& sections,
                    const std::function<LineData(size_t)>& line_of, std::string& note) {
  // One failed file does not stop the loop: the other sections are still written and each failure
  // gets its own message, but the result stays false.
  bool written = true;
  size_t count = 0;
  for (size_t s : sections) {
    const std::string path =
        (std::filesystem::path(args.write_dir) / section_file_name(route.sections[s].name))
            .string();
    if (auto failure = write_section_file(path, line_of(s))) {
      report_message(*failure);
      written = false;
    } else {
      ++count;
    }
  }
  // The note is left untouched when no file was written, and callers take an empty note as nothing
  // to print. Three files in "out" give "Line data files written into out: 3 sections, each named
  // after its section."
  if (count > 0)
    note = "Line data files written into " + terminal_safe_text(args.write_dir) + ": " +
           std::to_string(count) + (count == 1 ? " section" : " sections") +
           ", each named after its section.\n";
  return written;
}

void report_failures(const RouteFigures& figures) {
  for (const SectionFigures& section : figures.sections) report_failure(section.row);
}

// The section files are written before standard output because the table ends with the note about
// them. `to_write` holds indices into route.sections.
int report_route(const RouteArguments& args, const Route& route, const RouteFigures& figures,
                 OutputFormat format, const std::vector<size_t>& to_write) {
  std::string note;
  bool written = true;
  if (!args.write_dir.empty())
    written = write_sections(
        args, route, to_write, [&](size_t s) { return route.sections[s].line; }, note);
  // Only the table carries the note; in CSV or JSON it would break the format for a program
  // reading it.
  switch (format) {
    case OutputFormat::csv:
      write_checked(stdout, route_csv(route, figures));
      break;
    case OutputFormat::json:
      write_checked(stdout, route_json(route, figures));
      break;
    case OutputFormat::table:
      write_checked(stdout, route_table(route, figures) + (note.empty() ? "" : "\n" + note));
      break;
  }
  report_failures(figures);
  bool plotted = true;
  if (!args.plot_path.empty())
    plotted = write_svg_file(args.plot_path, render_pareto(route_pareto(route, figures)));
  // With five sections of which four were computed, the figures are still printed, but the status
  // is incomplete. A section file or plot that could not be written has the same effect.
  const bool complete = figures.route.computed == figures.route.sections;
  return complete && written && plotted ? EXIT_COMPLETE : EXIT_INCOMPLETE;
}

int report_plan(const RouteArguments& args, const Route& route, const RouteAnswer& answer,
                OutputFormat format) {
  const RouteFigures& figures = answer.figures;
  // Without a plan there is nothing to tabulate, write or draw: the failures go to standard error
  // first, then the reason, and standard output stays empty.
  if (!answer.plan) {
    report_failures(figures);
    report_message(answer.no_plan);
    return EXIT_INCOMPLETE;
  }
  const RoutePlan& plan = *answer.plan;
  std::string note;
  bool written = true;
  if (!args.write_dir.empty()) {
    std::vector<size_t> treated;
    // Indexed by section, with null where the plan has no treatment. The pointers point into
    // plan.treatments, which lives in `answer` and outlasts their use.
    std::vector<const SectionTreatment*> treatment_of(route.sections.size(), nullptr);
    for (const SectionTreatment& t : plan.treatments) {
      treatment_of[t.section] = &t;
      // A treatment of zero towers leaves its section out of the files. With treatments of 0
      // towers for section 1 and 5 for section 3, only section 3 is written, so the lookup below
      // never meets a null entry.
      if (t.treated > 0) treated.push_back(t.section);
    }
    // A plan can exist and still miss the target. It is then printed and plotted all the same, but
    // no line data files are made from it and the status is incomplete.
    if (!plan.met) {
      report_message(args.write_dir + ": nothing written: no plan meets the target");
      written = false;
    } else {
      written = write_sections(
          args, route, treated,
          [&](size_t s) { return treated_line(route.sections[s], *treatment_of[s]); }, note);
    }
  }
  switch (format) {
    case OutputFormat::csv:
      write_checked(stdout, route_csv(route, figures, &plan));
      break;
    case OutputFormat::json:
      write_checked(stdout, route_json(route, figures, &plan));
      break;
    case OutputFormat::table:
      write_checked(stdout, plan_table(route, plan) + (note.empty() ? "" : "\n" + note));
      break;
  }
  // The plan's rows compute the same lines at many counts of towers, so equal failures are merged
  // here, unlike in the report without a plan.
  report_distinct_failures(plan.failures);
  bool plotted = true;
  if (!args.plot_path.empty())
    plotted = write_svg_file(args.plot_path, render_svg_plot(plan_plot(route, plan)));
  // A plan that meets its target is still incomplete when some of the computations behind it
  // failed.
  return plan.met && plan.failures.empty() && written && plotted ? EXIT_COMPLETE : EXIT_INCOMPLETE;
}

int run_route_command(const RouteArguments& args) {
  // Checked against the route file alone, the one input known so far; outputs_sound checks the
  // plot path again once the route's other inputs are known.
  if (plot_refusal_reported(args.plot_path, {args.route_file})) return EXIT_USAGE;
  // Whether this holds a value decides the mode from here on: empty means figures only, set means
  // a plan.
  std::optional<RouteTarget> target;
  if (!args.improve_to.empty()) {
    const RateChoice rate = rate_choice(args.rate, args.units);
    // emplace() makes the target in place and hands it over to be filled. On a refusal the
    // half-filled target does not matter, as the command ends.
    if (auto refused = route_target_refused(args.improve_to, args.at_most, args.at_most_per_year,
                                            rate, target.emplace())) {
      report_message(*refused);
      return EXIT_USAGE;
    }
  }
  const std::optional<Route> route = read_route(args);
  if (!route) return EXIT_USAGE;
  if (!outputs_sound(args, *route)) return EXIT_USAGE;
  // This has to wait for the route, since it asks whether this route can be planned at all.
  if (target) {
    if (auto refused = route_plan_refused(*route)) {
      report_message(*refused);
      return EXIT_USAGE;
    }
  }
  // The files --write writes: every section's line as computed, or with a
  // plan each treated section's; the names are checked for every section
  // that could be written.
  std::vector<size_t> writable;
  // With three sections of which only the second has measured towers, this gives 0, 1, 2 without a
  // target and just 1 with one.
  for (size_t s = 0; s < route->sections.size(); ++s)
    if (!target || route->sections[s].measured) writable.push_back(s);
  if (!args.write_dir.empty()) {
    // The file names are checked before the folder is made, so a refused name leaves no new folder
    // behind.
    if (auto refused = section_files_refused(*route, args.write_dir, writable)) {
      report_message(*refused);
      return EXIT_USAGE;
    }
    if (results_dir_refusal_reported(args.write_dir, "folder of --write")) return EXIT_USAGE;
    if (!make_results_dir(args.write_dir, "folder of --write")) return EXIT_USAGE;
  }
  const StudyOptions options = study_options_for(args.build, args.beta);
  // Declared outside the callback so that it lives across calls, and made at the first one,
  // because the total number of computations is not known here before that.
  std::optional<ProgressBar> progress;
  const RouteAnswer answer =
      answer_route(*route, options, args.jobs, target, [&](size_t done, size_t total) {
        if (!progress) progress.emplace(total, stderr_is_terminal());
        progress->advance();
        // Finishing at the last computation clears the bar before the reports write their rows and
        // messages.
        if (done == total) progress->finish();
      });
  const OutputFormat format = output_format(args.format);
  // Without a target `writable` is the very list of files to write; with one, the plan narrows it
  // to the sections it treats.
  if (!target) return report_route(args, *route, answer.figures, format, writable);
  return report_plan(args, *route, answer, format);
}

}  // namespace

// Binds each option to a field of the shared arguments and returns the function that runs the
// command. Nothing is read or computed here; the fields have their final values only after
// parsing.
CommandRunner set_up_route_command(CLI::App& command) {
  auto shared = std::make_shared<RouteArguments>();
  RouteArguments& args = *shared;
  args.command = &command;
  command.add_option("ROUTE", args.route_file, "the route file: a CSV file of its sections")
      ->required();
  // The checks attached to options run while parsing, so a bad word or number is refused before
  // the command runs.
  command
      .add_option("--length-unit", args.length_unit,
                  "the unit of the route file's lengths (default: km)")
      ->option_text("km|mi")
      ->check(word_choice({"km", "mi"}));
  CLI::Option* improve =
      command
          .add_option("--improve-to", args.improve_to,
                      "plan the fewest towers in all, each section's worst first, whose footing "
                      "brought down to R ohm meets the target (default: none)")
          ->option_text("R");
  CLI::Option* at_most =
      command
          .add_option("--at-most", args.at_most,
                      "the target of a plan: the route's length-weighted rate, as printed, at "
                      "most RATE")
          ->option_text("RATE")
          ->check(any_number("a rate"));
  CLI::Option* per_year =
      command
          .add_option("--at-most-per-year", args.at_most_per_year,
                      "the target of a plan: the route's flashovers a year, as printed, at most N")
          ->option_text("N")
          ->check(any_number("a number of flashovers a year"));
  // The parser refuses either target given without --improve-to, which would otherwise be silently
  // ignored, since only --improve-to switches planning on.
  at_most->needs(improve);
  per_year->needs(improve);
  add_rate(command, args.rate, "the rate of the target", {"total", "backflash"});
  add_units(command, args.units, "the rate of --at-most");
  command
      .add_option("--write", args.write_dir,
                  "write each section's line data file as the route computes it into DIR, named "
                  "after the section (with a plan: each treated section's, after its treatment; "
                  "default: none)")
      ->option_text("DIR")
      ->check(named("folder"));
  command
      .add_option("--plot", args.plot_path,
                  "draw the sections' flashovers a year as a Pareto chart (with a plan: the "
                  "route's best figure against the towers treated) into FILE.svg, FILE.png or "
                  "FILE.pdf (default: none)")
      ->option_text("FILE");
  add_format(command, args.format);
  add_jobs(command, args.jobs);
  add_build_and_beta(command, args.build, args.beta);
  command.footer(FOOTER);
  // The pointer is captured by value: this copy keeps the arguments alive after the function
  // returns, for the parser's references as well as for the run.
  return [shared] { return run_route_command(*shared); };
}

}  // namespace taven::study
