#include "study/plots/plot_file.h"

#include <cstdio>

#include "core/error_words.h"
#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "files/steps.h"
#include "study/output/study_row.h"

namespace taven::study {

// A plot file either is complete or is not there: written beside its name
// and renamed into place.
bool write_svg_file(const std::string& path, const std::string& svg) {
  try {
    replace_file(path, svg,
                 {files_step::create_plot_file, files_step::write_plot_file,
                  files_step::close_plot_file, files_step::replace_plot_file},
                 Durability::unsynced);
    return true;
  } catch (const RunTimeError& e) {
    std::fprintf(
        stderr, "taven-study: cannot write the plot %s: %s (ERROR IN LINE %d  ERROR CODE %d: %s)\n",
        terminal_safe_text(path).c_str(), std::string(file_error_reason(e.code())).c_str(),
        e.step(), e.code(), error_in_words(e.step(), e.code()).c_str());
    return false;
  }
}

}  // namespace taven::study
