/*
 * Registers shared options on a command, each bound to a variable of the caller that parsing fills
 * in. Those variables must therefore outlive the parse. Values outside the permitted set or range
 * are refused during parsing, so output_format need not report an unknown name.
 */
#include "study/command_options.h"

namespace taven::study {

void add_format_option(CLI::App& command, std::string& format,
                       const std::vector<std::string>& formats, const std::string& help) {
  command.add_option("--format", format, help)->check(CLI::IsMember(formats));
}

OutputFormat output_format(const std::string& name) {
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  // Any name other than csv or json, "table" included, ends here.
  return OutputFormat::table;
}

void add_jobs_option(CLI::App& command, unsigned& jobs) {
  command
      .add_option("--jobs", jobs,
                  "compute on N threads (default: the machine's cores); the output is the same "
                  "for every N")
      ->type_name("N")
      ->check(CLI::Range(1u, 1024u));
}

void add_rate_option(CLI::App& command, std::string& rate, const std::vector<std::string>& kinds,
                     const std::string& help) {
  command.add_option("--rate", rate, help)->check(CLI::IsMember(kinds));
}

void add_units_option(CLI::App& command, std::string& units, const std::string& what) {
  command.add_option("--units", units, what + ": per 100 km-years (km) or per 100 mi-years (mi)")
      ->check(CLI::IsMember({"km", "mi"}));
}

}  // namespace taven::study
