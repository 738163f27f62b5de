// Writing a plot that taven-study drew.
#pragma once

#include <string>

namespace taven::study {

// Writes the SVG document to the path; false, with a message on standard
// error, when it cannot be written.
bool write_svg_file(const std::string& path, const std::string& svg);

}  // namespace taven::study
