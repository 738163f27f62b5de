// The options that several commands of taven-study offer, each set up in one
// place so that every command offers it alike: --format, --jobs, --rate,
// --units and --at-most.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "study/study_row.h"

namespace taven::study {

// --format, one of `formats` ("table", "csv", "json").
void add_format_option(CLI::App& command, std::string& format,
                       const std::vector<std::string>& formats, const std::string& help);
// The format of a name that --format accepted.
OutputFormat output_format(const std::string& name);

// --jobs N: the threads to compute on.
void add_jobs_option(CLI::App& command, unsigned& jobs);

// --rate, one of `kinds` ("total", "backflash", "shielding").
void add_rate_option(CLI::App& command, std::string& rate, const std::vector<std::string>& kinds,
                     const std::string& help);

// --units km|mi; `what` says which rates they are ("the rates plotted").
void add_units_option(CLI::App& command, std::string& units, const std::string& what);

// --at-most R: a target rate, required or optional as the command makes it.
template <typename Target>
CLI::Option* add_at_most_option(CLI::App& command, Target& at_most, const std::string& help) {
  return command.add_option("--at-most", at_most, help)->type_name("R");
}

}  // namespace taven::study
