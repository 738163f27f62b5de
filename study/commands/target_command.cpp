#include "study/commands/target_command.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/question_report.h"
#include "study/lines/line_study.h"
#include "study/questions/field_values.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"
#include "study/questions/target.h"

namespace taven::study {

namespace {

struct TargetArguments {
  std::string file;
  std::string vary;
  std::string rate = "total";
  std::string units = "km";
  double at_most = 0;
  int samples = 64;
  std::optional<double> tolerance;
  std::string build = "1.7";
  std::optional<double> beta;
};

int answer_target_question(const TargetArguments& args) {
  TargetQuestion question;
  std::string error;
  if (!parse_target_interval(args.vary, question, error)) {
    std::fprintf(stderr, "taven-study: %s\n", error.c_str());
    return EXIT_USAGE;
  }
  question.rate = {parse_rate_kind(args.rate).value_or(RateKind::total),
                   parse_rate_units(args.units).value_or(RateUnits::km)};
  question.at_most = args.at_most;
  question.samples = args.samples;
  question.tolerance = args.tolerance.value_or(default_tolerance(question));
  if (auto refused = question_refused(question)) {
    std::fprintf(stderr, "taven-study: %s\n", refused->c_str());
    return EXIT_USAGE;
  }
  const std::optional<LineData> line = read_question_line(args.file);
  if (!line) return EXIT_INCOMPLETE;
  std::optional<std::string> refused = field_refused(*line, question.field);
  if (!refused)
    refused = interval_refused_for_line(*line, question.field, question.low, question.high);
  if (refused) {
    std::fprintf(stderr, "taven-study: %s: %s\n", terminal_safe_text(args.file).c_str(),
                 refused->c_str());
    return EXIT_USAGE;
  }
  const StudyOptions options = study_options_for(args.build, args.beta);
  const TargetAnswer answer = answer_target(question, [&](double value) {
    return study_line(args.file, apply_sweep_value(*line, question.field, value), options,
                      std::nullopt);
  });
  const std::string unit = field_unit(sweep_field_info(question.field), *line);
  std::string report = heading_line(args.file, *line);
  report += format_target_answer(question, answer, unit);
  write_whole(stdout, report);
  report_distinct_failures(answer.failures);
  return target_found(answer) && answer.failures.empty() ? EXIT_COMPLETE : EXIT_INCOMPLETE;
}

}  // namespace

CommandRunner set_up_target_command(CLI::App& command) {
  auto args = std::make_shared<TargetArguments>();
  command.add_option("FILE", args->file, "line data file")->required();
  command.add_option("--vary", args->vary, "the field and its interval: FIELD=LOW:HIGH")
      ->required()
      ->type_name("FIELD=LOW:HIGH");
  command
      .add_option("--rate", args->rate,
                  "the printed rate to compare: total, backflash or shielding")
      ->check(CLI::IsMember({"total", "backflash", "shielding"}));
  command.add_option("--at-most", args->at_most, "the target: the rate at most R")
      ->required()
      ->type_name("R");
  add_units(command, args->units, "the rate compared");
  command.add_option("--samples", args->samples,
                     "values computed across the interval before the crossings are narrowed "
                     "down (default 64)");
  command.add_option("--tolerance", args->tolerance,
                     "how close the value that meets and the one that does not end up "
                     "(default a thousandth of the interval)");
  add_build_and_beta(command, args->build, args->beta);
  command.footer(
      std::string(
          "\nThe rates compared are the figures the final results print. Exit status: 0 when "
          "a crossing was found,\n1 when no value or every value meets the target (or a "
          "calculation failed), 2 for a usage error.\n") +
      FIELDS_HEADING + sweep_fields_help());
  return [args] { return answer_target_question(*args); };
}

}  // namespace taven::study
