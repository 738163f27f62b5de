// The help of taven-study as a man page would lay it out: each option with
// its value (a word in capitals, or the values it takes, never a parser's
// type tag), its description wrapped to 80 columns.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace taven::study {

inline constexpr size_t HELP_WIDTH = 80;

class StudyHelpFormatter : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* option, bool is_positional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_description(const CLI::App* app) const override;
};

// `text` wrapped to HELP_WIDTH: the first line after `first` (padded to
// `indent` columns, or on a line of its own when longer), the others
// indented by `indent`.
std::string wrapped_help_entry(const std::string& first, const std::string& text, size_t indent);

}  // namespace taven::study
