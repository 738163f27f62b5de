#include "study/line_study.h"

#include <stdexcept>

namespace taven::study {

// Provisional: wired to the line data file reader and the calculation once
// those are in place.
LineData read_study_file(const std::filesystem::path&) {
  throw std::runtime_error("line data files cannot be read yet");
}

StudyRow study_line(const std::string& file_label, const LineData& line, const StudyOptions&,
                    const std::optional<std::filesystem::path>&) {
  StudyRow row;
  row.file = file_label;
  row.line_name = line.line_name;
  row.error = "the calculation is not available yet";
  return row;
}

}  // namespace taven::study
