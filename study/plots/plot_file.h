// Writing a plot that taven-study drew: the SVG document itself, or the same
// drawing rendered to PNG or PDF (by librsvg and cairo, where taven-study was
// built with them), chosen by the name's extension.
#pragma once

#include <optional>
#include <string>

namespace taven::study {

// Why a plot cannot be written to the path, checked before any work: a
// folder of that name, a folder that is missing or may not be written, a
// PNG or PDF where this build cannot render them. None when it can.
std::optional<std::string> plot_path_refused(const std::string& path);

// Writes the drawing to the path (as SVG, or rendered for .png and .pdf);
// false, with a message on standard error, when it cannot be written.
bool write_svg_file(const std::string& path, const std::string& svg);

// True when this build renders PNG and PDF plots.
bool renders_png_and_pdf();

}  // namespace taven::study
