// The SVG drawing of a plot rendered to PNG or PDF, by librsvg and cairo
// where taven-study is built with them (CMake finds them; without them PNG
// and PDF plots are refused before any work).
#pragma once

#include <optional>
#include <string>

namespace taven::study {

enum class PlotImage { png, pdf };

// True when this build has the renderer.
bool plot_rendering_built();

// The file's bytes; none, with why in `problem`, when it cannot be rendered.
std::optional<std::string> render_plot(const std::string& svg, PlotImage image,
                                       std::string& problem);

}  // namespace taven::study
