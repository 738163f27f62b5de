/*
 * Turns section names into file names, checks a set of them for clashes, and writes one section's
 * line data to a given path. The check writes nothing, so it protects files only when it runs
 * before the writes. It first compares the names with each other, then with the files the route
 * reads. The check and the write both return their message as text, and an empty optional means
 * there is nothing to report.
 */
#include "study/route/section_files.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "core/run_time_error.h"
#include "files/file_errors.h"
#include "files/line_data_file.h"
#include "study/lines/input_overwrite.h"

namespace taven::study {

namespace {

constexpr size_t LONGEST_NAME = 120;

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 0x7F can give.
std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string section_file_name(const std::string& section) {
  std::string name;
  for (const char c : section) {
    // The cap counts bytes and comes before the extension, so a full name has at most 124
    // characters.
    if (name.size() == LONGEST_NAME) break;
    const auto byte = static_cast<unsigned char>(c);
    // The 0x80 test keeps the locale from admitting other letters, so a two-byte UTF-8 letter
    // becomes two underscores. Only a dot in first place is replaced: "..a" gives "_.a".
    const bool kept =
        (byte < 0x80 && std::isalnum(byte)) || c == '-' || c == '_' || (c == '.' && !name.empty());
    name += kept ? c : '_';
  }
  return name + ".DAT";
}

std::optional<std::string> section_files_refused(const Route& route, const std::string& folder,
                                                 const std::vector<size_t>& sections) {
  std::map<std::string, size_t> section_of_name;
  for (size_t s : sections) {
    const RouteSection& section = route.sections[s];
    const std::string name = section_file_name(section.name);
    // A failed emplace leaves the earlier entry in place, so the message can name both sections.
    // "Hills 2" and "hills_2" meet here under the key "hills_2.dat".
    const auto [named, fresh] = section_of_name.emplace(lower_case(name), s);
    if (!fresh)
      return "--write: the sections '" + route.sections[named->second].name + "' and '" +
             section.name + "' would both be written as " + name +
             ": give them names that differ in more than letter case "
             "and punctuation";
  }
  const std::vector<std::string> inputs = route_inputs(route);
  std::set<std::string> written;
  for (size_t s : sections) written.insert(section_file_name(route.sections[s].name));
  if (auto overwrite = find_results_overwriting_input(
          folder, [&](std::string_view name) { return written.contains(std::string(name)); },
          inputs.size(), [&](size_t n) { return inputs[n]; }))
    return input_overwrite_message(*overwrite, "the line data file");
  return std::nullopt;
}

std::vector<std::string> route_inputs(const Route& route) {
  std::vector<std::string> inputs = {route.file};
  // Starts with the route file, so a section that names it again adds no second entry. Paths are
  // compared as text.
  std::set<std::string> seen = {route.file};
  for (const RouteSection& section : route.sections) {
    for (const std::string* path : {&section.line_file, &section.measured_file})
      if (!path->empty() && seen.insert(*path).second) inputs.push_back(*path);
  }
  return inputs;
}

std::optional<std::string> write_section_file(const std::string& path, const LineData& line) {
  try {
    write_line_data_file(path, line);
    return std::nullopt;
  } catch (const UnstorableLineData& e) {
    return "cannot write the line data file " + path + ": " + e.words();
  } catch (const RunTimeError& e) {
    return "cannot write the line data file " + path + ": " +
           std::string(file_error_reason(e.code())) + " (ERROR IN LINE " +
           std::to_string(e.step()) + "  ERROR CODE " + std::to_string(e.code()) + ")";
  }
}

}  // namespace taven::study
