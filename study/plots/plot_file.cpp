/*
 * Sends a finished drawing to disk as SVG, PNG or PDF, going by the extension of the path.
 * plot_path_refused is the early check, which returns the whole sentence to show the user.
 * write_svg_file does the work later and does not repeat that check, so any extension but .png and
 * .pdf gets the SVG text. Both read the extension through lower_extension and so treat upper and
 * lower case alike.
 */
#include "study/plots/plot_file.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "core/error_words.h"
#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "files/steps.h"
#include "study/lines/step_words.h"
#include "study/output/study_message.h"
#include "study/plots/plot_render.h"

namespace taven::study {

namespace {

constexpr ReplaceSteps PLOT_FILE_STEPS = {files_step::create_plot_file, files_step::write_plot_file,
                                          files_step::close_plot_file,
                                          files_step::replace_plot_file};

// The extension keeps its dot: "Run.PNG" gives ".png", and "run" gives an empty string. The cast
// to unsigned char is needed because std::tolower is undefined for negative values, which a plain
// char can hold in a non-ASCII name.
std::string lower_extension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

bool renders_png_and_pdf() {
  return plot_rendering_built();
}

std::optional<std::string> plot_path_refused(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return std::string("--plot needs a file name");
  const std::string extension = lower_extension(path);
  if (extension != ".svg" && extension != ".png" && extension != ".pdf")
    return "cannot write the plot " + path + ": " +
           (extension.empty() ? std::string("its name has no extension")
                              : quoted_excerpt(extension) + " is no plot format") +
           "; a plot is FILE.svg, FILE.png or FILE.pdf";
  // Asked before the loading check below, whose advice to install the libraries would not help a
  // build that has no renderer.
  if ((extension == ".png" || extension == ".pdf") && !renders_png_and_pdf())
    return "--plot " + path +
           ": this taven-study was built without librsvg and cairo, which render PNG and PDF "
           "plots; write an SVG plot (--plot NAME.svg) instead";
  if (extension == ".png" || extension == ".pdf") {
    // For PNG and PDF this loads the libraries; an SVG path never gets here, so it does not pay
    // for them.
    if (const auto missing = plot_renderer_missing())
      return "--plot " + path +
             ": librsvg and cairo, which render PNG and PDF plots, cannot be loaded (" + *missing +
             "); install them (on Debian librsvg2-2 and libcairo2, which the taven package "
             "recommends) or write an SVG plot (--plot NAME.svg) instead";
  }
  // With an error_code the queries do not throw: a path that does not exist yet simply counts as
  // no folder and goes on to the next check.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "cannot write the plot " + path + ": it is a folder";
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "plot.svg" has an empty parent path, which stands for the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    return "cannot write the plot " + path + ": the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0 && ::access(path.c_str(), W_OK) != 0)
    return "cannot write the plot " + path + ": the folder " + folder.string() +
           " may not be written";
  return std::nullopt;
}

// A plot file either is complete or is not there: written beside its name
// and renamed into place.
bool write_svg_file(const std::string& path, const std::string& svg) {
  const std::string extension = lower_extension(path);
  std::string bytes = svg;
  // Rendering comes before the file is touched, so a drawing that cannot be rendered leaves an
  // earlier plot of that name as it was.
  if (extension == ".png" || extension == ".pdf") {
    std::string problem;
    const std::optional<std::string> rendered =
        render_plot(svg, extension == ".png" ? PlotImage::png : PlotImage::pdf, problem);
    if (!rendered) {
      report_message("cannot render the plot " + path + ": " + problem);
      return false;
    }
    bytes = *rendered;
  }
  try {
    replace_file(path, bytes, PLOT_FILE_STEPS, Durability::unsynced);
    // Only a RunTimeError becomes a message and false; another exception passes on to the caller.
    return true;
  } catch (const RunTimeError& e) {
    report_message("cannot write the plot " + path + ": " +
                   std::string(file_error_reason(e.code())) + " (ERROR IN LINE " +
                   std::to_string(e.step()) + "  ERROR CODE " + std::to_string(e.code()) + ": " +
                   error_in_words(e.step(), e.code()) + ")");
    return false;
  }
}

}  // namespace taven::study
