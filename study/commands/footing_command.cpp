/*
 * Computes a line with footing values derived from measured towers, and on request searches for
 * the fewest towers to treat for a target rate. Set-up binds the options to one shared argument
 * block; the runner then checks the options, reads the measurements and the line, and computes the
 * line with its own footing for comparison. From there either report_measured or report_treatment
 * takes over, depending on whether a treated footing was given. Both may write a new line data
 * file, print to standard output, report failed calculations and settle the exit status.
 */
#include "study/commands/footing_command.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/line_data_file.h"
#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/question_report.h"
#include "study/footing/footing_distribution.h"
#include "study/footing/footing_question.h"
#include "study/footing/footing_report.h"
#include "study/footing/footing_value.h"
#include "study/footing/measured_footings.h"
#include "study/footing/tower_treatment.h"
#include "study/footing/treatment_plot.h"
#include "study/lines/line_study.h"
#include "study/output/checked_output.h"
#include "study/output/progress_bar.h"
#include "study/output/row_writer.h"
#include "study/output/study_message.h"
#include "study/output/terminal_text.h"
#include "study/plots/plot_file.h"

namespace taven::study {

namespace {

// The parser writes into these fields through references taken at set-up, so the block must stay
// at one address until the command has run. Empty texts and empty optionals mean that the option
// was not given.
struct FootingArguments {
  std::string line_file;
  std::string measured;
  std::string column;     // a header name or a column number; empty: the only column
  std::string id_column;  // likewise; empty: towers known by their rows
  bool skip_bad = false;
  std::string write_path;
  // Kept as text so that treated_footing converts it and words the refusal; options_sound does
  // this once, and later code uses the converted value.
  std::string improve_to;  // the footing of a treated tower, as typed
  std::optional<double> at_most;
  std::string rate = "total";
  std::string units = "km";
  std::string plot_path;
  std::string format = "table";
  unsigned jobs = usable_cpus();
  std::string build = "1.7";
  std::optional<double> beta;
};

// For k = 6 and 12 towers the rank is ceil(72 / 10) = 8, while k = 5 gives exactly 6. That is why
// ranks 1 and 7 are missing from the example in the text.
const char* FOOTER =
    "\nThe ten footing values: the value of the column 10k% (footing value k of the line data "
    "file)\n"
    "is the resistance that 10k percent of the towers exceed. Of n measured values sorted from "
    "the\n"
    "highest down it is the value of rank ceil(k n / 10): the highest measured value that at "
    "least\n"
    "10k percent of the towers reach or exceed. The rule is the same for any n: ten towers give\n"
    "their own ten values, one tower its value ten times, and every value is a measured one.\n"
    "For example, 12 towers of 60, 40, 30, 25, 20, 18, 15, 12, 10, 8, 7 and 5 ohm give the ranks\n"
    "2, 3, 4, 5, 6, 8, 9, 10, 11 and 12, so 40, 30, 25, 20, 18, 12, 10, 8, 7 and 5 ohm for 10% to\n"
    "100%.\n"
    "\n"
    "A measured value is taken as the tower data screen takes a typed one; an empty cell, a text,\n"
    "0, a negative value, a value too large for a line data file or a row without the column is\n"
    "refused, naming its row and column (--skip-bad skips such rows and says how many).\n"
    "\n"
    "--improve-to R computes the line with 0, 1, 2, ... towers treated, the highest footing "
    "first,\n"
    "each brought down to R ohm (towers at or below R are left alone), and stops at the first "
    "count\n"
    "whose printed rate is at most the target: the fewest towers. --format csv or json writes "
    "only\n"
    "the rows of the rates after each count (without --improve-to, the measured footing's row).\n"
    "\n"
    "Exit status: 0 when the line was computed (with --improve-to: when a count meets the "
    "target),\n"
    "1 when a calculation failed, treating every tower does not meet the target or a file could\n"
    "not be written, 2 for a usage error (a bad measurement included).\n";

// Whether two paths name the same file (or would, once written).
bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  // equivalent compares the files themselves, so links to one file count as the same, but it needs
  // files that exist. For an output still to be made, the comparison falls to the canonical paths,
  // where weakly_canonical resolves the part that exists and tidies the rest.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  const auto canonical_a = std::filesystem::weakly_canonical(a, ec);
  const auto canonical_b = std::filesystem::weakly_canonical(b, ec);
  return !ec && canonical_a == canonical_b;
}

// Prints only. The caller must still return its failure value, from which run_footing_command
// makes EXIT_USAGE.
void usage_error(const std::string& message) {
  report_message(message);
}

// The usage errors of the options, found before any work.
bool options_sound(const FootingArguments& args, std::optional<Single>& treated_ohms) {
  // plot_refusal_reported has already printed its message when it returns true, so nothing is
  // added here. Both input files are passed, since the plot may replace neither of them.
  if (plot_refusal_reported(args.plot_path, {args.line_file, args.measured})) return false;
  if (!args.improve_to.empty()) {
    std::string problem;
    // treated_ohms gets a value only when --improve-to was given, and run_footing_command chooses
    // the report by that.
    treated_ohms = treated_footing(args.improve_to, "--improve-to", problem);
    if (!treated_ohms) {
      usage_error(problem);
      return false;
    }
  }
  if (args.at_most) {
    if (auto refused = treatment_target_refused(*args.at_most, "--at-most")) {
      usage_error(*refused);
      return false;
    }
  }
  if (!args.write_path.empty()) {
    // The new line file is written after both inputs have been read, so an output path equal to
    // either one would replace the user's source data.
    if (same_file(args.write_path, args.line_file)) {
      usage_error("--write " + args.write_path + " is the line data file read; name another file");
      return false;
    }
    if (same_file(args.write_path, args.measured)) {
      usage_error("--write " + args.write_path + " is the measured file; name another file");
      return false;
    }
  }
  return true;
}

// The measured values; why not on standard error.
std::optional<MeasuredFootings> read_measured(const FootingArguments& args) {
  MeasuredColumns columns;
  columns.footing = args.column;
  columns.id = args.id_column;
  columns.skip_bad = args.skip_bad;
  std::string error;
  std::optional<MeasuredFootings> measured = read_measured_file(args.measured, columns, error);
  if (!measured) {
    usage_error(error);
    return std::nullopt;
  }
  // With --skip-bad the file is accepted although rows were dropped; the note tells the user that
  // the distribution rests on fewer towers.
  if (auto note = skipped_rows_note(args.measured, *measured)) report_message(*note);
  return measured;
}

// Writes the line data file; false, with a message, when it cannot be.
bool write_line_file(const std::string& path, const LineData& line) {
  // Two failures are told apart: UnstorableLineData carries its own words, while a RunTimeError
  // has its code turned into a reason and is shown with its step and code. Other exceptions pass
  // through to the caller.
  try {
    write_line_data_file(path, line);
    return true;
  } catch (const UnstorableLineData& e) {
    report_message("cannot write the line data file " + path + ": " + e.words());
    return false;
  } catch (const RunTimeError& e) {
    report_message("cannot write the line data file " + path + ": " +
                   std::string(file_error_reason(e.code())) + " (ERROR IN LINE " +
                   std::to_string(e.step()) + "  ERROR CODE " + std::to_string(e.code()) + ")");
    return false;
  }
}

std::string written_note(const std::string& path, const std::string& what) {
  return "Line data file " + terminal_safe_text(path) + " written with " + what + ".\n";
}

// What both reports need, held mostly by reference: the arguments, line and measurements belong to
// run_footing_command and its caller and must outlive this object. `own` is the line computed with
// the footing values of its file, the base of the comparison.
struct FootingRun {
  const FootingArguments& args;
  const LineData& line;
  const MeasuredFootings& measured;
  StudyOptions options;
  OutputFormat format;
  StudyRow own;

  // Puts another footing distribution into the line and computes it with the same options as
  // `own`, so the two rows differ by the footing alone.
  StudyRow line_with(const FootingDistribution& footing) const {
    return study_line(args.line_file, with_footing(line, footing), options, std::nullopt);
  }
};

// The line with the measured distribution beside its own.
int report_measured(const FootingRun& run, const FootingDistribution& footing) {
  const StudyRow measured = run.line_with(footing);
  bool written = true;
  std::string note;
  if (!run.args.write_path.empty()) {
    written = write_line_file(run.args.write_path, with_footing(run.line, footing));
    // The note exists only after a successful write, and only the table format prints it; csv and
    // json output must hold nothing but rows.
    if (written) note = written_note(run.args.write_path, "the measured footing");
  }
  if (run.format == OutputFormat::table) {
    const std::string out = measured_report(run.args.line_file, run.line, run.args.measured,
                                            run.measured, footing, run.own, measured);
    write_checked(stdout, out + (note.empty() ? "" : "\n" + note));
  } else {
    RowWriter writer(stdout, run.format, treatment_columns());
    writer.add(treatment_count_row(measured, 0, run.format));
    // finish() stands first so that it runs even when the line file could not be written; with the
    // operands swapped, && would skip it.
    written = writer.finish() && written;
  }
  report_distinct_failures({run.own, measured});
  return run.own.ok && measured.ok && written ? EXIT_COMPLETE : EXIT_INCOMPLETE;
}

// The fewest towers to treat, and the rates after each count.
int report_treatment(const FootingRun& run, Single treated_ohms) {
  const FootingArguments& args = run.args;
  TreatmentQuestion question;
  question.treated_ohms = treated_ohms;
  question.rate = rate_choice(args.rate, args.units);
  // --improve-to and --at-most require each other on the command line, so a target is present here
  // and the 0 is not used.
  question.at_most = args.at_most.value_or(0);
  // The search treats towers from the front of this list, so the order decides which are treated
  // first.
  const std::vector<MeasuredTower> worst = worst_first(run.measured.towers);
  std::vector<Single> highest_first;
  highest_first.reserve(worst.size());
  for (const auto& tower : worst) highest_first.push_back(tower.ohms);

  RowWriter writer(stdout, run.format, treatment_columns());
  // One step for each tower above the treated footing, plus one for the count 0. With 60, 40, 30
  // and 25 ohm and R = 30, two towers can be treated, which gives three steps. The search may stop
  // earlier, at the first count that meets the target.
  ProgressBar progress(towers_above(highest_first, treated_ohms) + 1, stderr_is_terminal());
  TreatmentCurve curve;
  // The first callback computes the line for a distribution; the second takes each finished step
  // and feeds the row writer, the plot's curve and the progress bar. Both use locals of this
  // function by reference, so they may not be kept beyond the call.
  const TreatmentAnswer answer = fewest_towers_to_treat(
      highest_first, question, args.jobs,
      [&](const FootingDistribution& footing) { return run.line_with(footing); },
      [&](const TreatmentStep& step) {
        writer.add(treatment_count_row(step.row, step.treated, run.format));
        if (!args.plot_path.empty()) add_to_curve(curve, step, question.rate);
        progress.advance();
      });
  progress.finish();

  bool written = true;
  std::string note;
  if (!args.write_path.empty()) {
    // A line file is written only when some count meets the target. Otherwise the path is left
    // alone and the message says why.
    if (answer.fewest) {
      written = write_line_file(args.write_path, with_footing(run.line, answer.fewest->footing));
      const std::string what =
          answer.fewest->treated == 0
              ? std::string("the measured footing")
              : "the footing after " + towers_text(answer.fewest->treated) + " treated";
      if (written) note = written_note(args.write_path, what);
    } else {
      report_message(args.write_path + " not written: no count of towers treated meets the target");
      written = false;
    }
  }
  // The report and the heading go out before writer.finish(), so that the table of counts ends up
  // below its heading.
  if (run.format == OutputFormat::table) {
    std::string out = treatment_report(args.line_file, run.line, args.measured, run.measured,
                                       question, answer, run.own);
    if (!note.empty()) out += "\n" + note;
    write_checked(stdout, out + COUNTS_HEADING);
  }
  if (!writer.finish()) {
    report_message("the table could not be kept in a temporary file");
    written = false;
  }
  std::vector<StudyRow> failures = answer.failures;
  // The line's own failure goes first, ahead of those met during the search.
  failures.insert(failures.begin(), run.own);
  report_distinct_failures(failures);
  bool plotted = true;
  if (!args.plot_path.empty()) {
    // A line without a name is titled by its file path.
    const std::string name = run.line.line_name.empty() ? args.line_file : run.line.line_name;
    plotted = write_svg_file(
        args.plot_path,
        render_svg_plot(treatment_plot(name, curve, question, answer.before.row.unshielded)));
  }
  const bool clean = run.own.ok && answer.failures.empty() && written && plotted;
  // A met target is not enough for EXIT_COMPLETE: a failed calculation, file or plot still gives
  // EXIT_INCOMPLETE, even though the answer has been printed.
  return answer.fewest && clean ? EXIT_COMPLETE : EXIT_INCOMPLETE;
}

// Runs the command; returns the exit status: 0 done (with --improve-to: a
// count of towers meets the target), 1 a calculation failed, the target is
// not met or a file could not be written, 2 a usage error (a bad
// measurement included).
int run_footing_command(const FootingArguments& args) {
  std::optional<Single> treated_ohms;
  // The order sets the exit status: bad options and bad measurements are usage errors and are
  // found before the line file is read, while a line that cannot be read gives EXIT_INCOMPLETE.
  if (!options_sound(args, treated_ohms)) return EXIT_USAGE;
  const std::optional<MeasuredFootings> measured = read_measured(args);
  if (!measured) return EXIT_USAGE;
  const std::optional<LineData> line = read_question_line(args.line_file);
  if (!line) return EXIT_INCOMPLETE;
  FootingRun run{args,
                 *line,
                 *measured,
                 study_options_for(args.build, args.beta),
                 output_format(args.format),
                 StudyRow{}};
  // `own` starts as an empty row and is filled here, before either report compares against it or
  // checks its ok flag.
  run.own = study_line(args.line_file, *line, run.options, std::nullopt);
  if (!treated_ohms) {
    std::vector<Single> highest_first;
    // footing_distribution takes its values by rank from the highest down, so the towers are
    // sorted before their resistances are copied out.
    for (const auto& tower : worst_first(measured->towers)) highest_first.push_back(tower.ohms);
    return report_measured(run, footing_distribution(highest_first));
  }
  return report_treatment(run, *treated_ohms);
}

}  // namespace

CommandRunner set_up_footing_command(CLI::App& command) {
  // The options keep references into this block and the parse happens after this function returns.
  // The returned runner holds the shared pointer, which keeps the block alive until the command
  // has run.
  auto shared = std::make_shared<FootingArguments>();
  FootingArguments& args = *shared;
  command.add_option("LINE", args.line_file, "the line data file")->required();
  command
      .add_option("--measured", args.measured,
                  "the measured footing resistance of each tower, in ohms: a CSV file with a "
                  "header, or one number a line (required)")
      ->required()
      ->option_text("TOWERS.csv");
  command
      .add_option("--column", args.column,
                  "the column of the footing values: its name in the header or its number from 1 "
                  "(default: the file's only column)")
      ->option_text("NAME|N");
  command
      .add_option("--id-column", args.id_column,
                  "the column that names each tower, by name or number (default: towers are "
                  "known by their rows)")
      ->option_text("NAME|N");
  command.add_flag("--skip-bad", args.skip_bad,
                   "skip the rows without a usable value (and say how many) instead of refusing "
                   "the file");
  command
      .add_option("--write", args.write_path,
                  "write the line data file with the footing distribution reported (with "
                  "--improve-to: after the fewest towers treated); all else as LINE holds it "
                  "(default: none)")
      ->option_text("NEW.DAT");
  CLI::Option* improve =
      command
          .add_option("--improve-to", args.improve_to,
                      "find the fewest towers, worst first, whose footing brought down to R ohm "
                      "makes the rate meet --at-most (default: none)")
          ->option_text("R");
  CLI::Option* at_most =
      command
          .add_option("--at-most", args.at_most,
                      "the target of --improve-to: the printed rate at most RATE")
          ->option_text("RATE")
          ->check(any_number("a rate"));
  // Each option requires the other, so a target without a treated footing, or the reverse, is
  // refused by the parser. --plot requires --improve-to and through it the target; only
  // report_treatment draws a plot.
  improve->needs(at_most);
  at_most->needs(improve);
  // The list given here replaces the default three rates of add_rate, so "shielding" is refused
  // for this command.
  add_rate(command, args.rate, "the printed rate of the target", {"total", "backflash"});
  add_units(command, args.units, "the rate of the target");
  command
      .add_option("--plot", args.plot_path,
                  "draw the rate against the number of towers treated, with the target, into "
                  "FILE.svg, FILE.png or FILE.pdf (default: none)")
      ->option_text("FILE")
      ->needs(improve);
  add_format(command, args.format);
  add_jobs(command, args.jobs);
  add_build_and_beta(command, args.build, args.beta);
  command.footer(FOOTER);
  return [shared] { return run_footing_command(*shared); };
}

}  // namespace taven::study
