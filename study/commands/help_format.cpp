/*
 * Lays out the help text by overriding parts of the CLI11 formatter. Options, subcommands and
 * one-line descriptions all go through wrapped_help_entry, which splits the text into words and
 * fills lines up to HELP_WIDTH; the usage line is built separately and is not wrapped.
 */
#include "study/commands/help_format.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace taven::study {

namespace {

constexpr size_t DESCRIPTION_COLUMN = 26;

// Splits at any white space, so line breaks and repeated blanks in a description vanish when it is
// wrapped.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

// At least two blanks must separate `first` from the text. With an indent of 26, a `first` of 24
// characters shares its line with the text, and one of 25 gets a line of its own.
std::string wrapped_help_entry(const std::string& first, const std::string& text, size_t indent) {
  std::string out = first;
  std::string line;
  if (!first.empty() && out.size() + 2 > indent) {
    out += "\n";
    line = std::string(indent, ' ');
  } else {
    line = out + std::string(indent - std::min(indent, out.size()), ' ');
    out.clear();
  }
  bool line_has_words = false;
  for (const std::string& word : words_of(text)) {
    // line_has_words keeps a word too long for the width from leaving a blank line before it; such
    // a word is never split and overruns.
    if (line_has_words && line.size() + 1 + word.size() > HELP_WIDTH) {
      out += line + "\n";
      line = std::string(indent, ' ');
      line_has_words = false;
    }
    line += (line_has_words ? " " : "") + word;
    line_has_words = true;
  }
  return out + line + "\n";
}

std::string StudyHelpFormatter::make_option(const CLI::Option* option, bool is_positional) const {
  std::string names;
  if (is_positional) {
    names = option->get_name(true, false);
  } else {
    for (const std::string& name : option->get_snames())
      names += (names.empty() ? "-" : ", -") + name;
    for (const std::string& name : option->get_lnames())
      names += (names.empty() ? "--" : ", --") + name;
    if (!option->get_option_text().empty()) names += " " + option->get_option_text();
  }
  return wrapped_help_entry("  " + names, option->get_description(), DESCRIPTION_COLUMN);
}

std::string StudyHelpFormatter::make_subcommand(const CLI::App* command) const {
  return wrapped_help_entry("  " + command->get_name(), command->get_description(),
                            DESCRIPTION_COLUMN);
}

// A command's summary wrapped; the program's own description keeps its lines.
std::string StudyHelpFormatter::make_description(const CLI::App* app) const {
  // A line break in the description marks it as laid out by hand, so it is not wrapped.
  const std::string description = app->get_description();
  if (description.empty()) return "";
  if (description.find('\n') != std::string::npos) return description + "\n";
  return wrapped_help_entry("", description, 0);
}

std::string StudyHelpFormatter::make_usage(const CLI::App* app, std::string name) const {
  std::string usage = "Usage: " + name;
  if (!app->get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty())
    usage += " [OPTIONS]";
  for (const CLI::Option* positional :
       app->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
    std::string word = positional->get_name(true, false);
    // A required LINE that takes several values shows as LINE..., an optional one as [LINE...].
    if (positional->get_expected_max() > 1) word += "...";
    usage += " " + (positional->get_required() ? word : "[" + word + "]");
  }
  // The empty filter lists all the defined subcommands; without an argument the call would list
  // only the parsed ones.
  if (!app->get_subcommands({}).empty()) usage += " COMMAND";
  return usage + "\n";
}

}  // namespace taven::study
