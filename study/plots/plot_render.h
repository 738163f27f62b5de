// The SVG drawing of a plot rendered to PNG or PDF, by librsvg and cairo
// where taven-study is built with them (CMake finds them; without them PNG
// and PDF plots are refused before any work). The two are loaded when they
// are first needed, not with the program.
#pragma once

#include <optional>
#include <string>

namespace taven::study {

enum class PlotImage { png, pdf };

// True when this build has the renderer.
bool plot_rendering_built();

// Why PNG and PDF plots cannot be rendered here (a build without the
// renderer, librsvg or cairo that cannot be loaded); none when they can.
std::optional<std::string> plot_renderer_missing();

// The file's bytes; none, with why in `problem`, when it cannot be rendered.
std::optional<std::string> render_plot(const std::string& svg, PlotImage image,
                                       std::string& problem);

}  // namespace taven::study
