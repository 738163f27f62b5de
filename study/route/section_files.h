// The line data files `taven-study route --write DIR` writes: one a section,
// named after the section, each the line as the route computes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "study/route/route_sections.h"

namespace taven::study {

// The section's name with every character other than a letter, a digit, '-',
// '_' or '.' (a leading '.' too) as '_', at most 120 of them, and ".DAT":
// "Hills 2" gives "Hills_2.DAT".
std::string section_file_name(const std::string& section);

// Why the files of these sections (indices of the route) cannot be written
// into `folder`: two sections whose files would have one name (letter case
// aside, as taven opens a typed name), or a file that would replace an input
// of the route (the route file, a line data file or a measured file). None
// when they can.
std::optional<std::string> section_files_refused(const Route& route, const std::string& folder,
                                                 const std::vector<size_t>& sections);

// The files the route reads: the route file, each line data file and each
// measured file (each once).
std::vector<std::string> route_inputs(const Route& route);

// Writes the line data file; why not (the file's words, step and code) when
// it cannot be written.
std::optional<std::string> write_section_file(const std::string& path, const LineData& line);

}  // namespace taven::study
