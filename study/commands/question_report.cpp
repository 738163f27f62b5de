#include "study/commands/question_report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "study/lines/line_study.h"

namespace taven::study {

std::string heading_line(const std::string& file, const LineData& line) {
  return terminal_safe_text(file) +
         (line.line_name.empty() ? "" : ": " + terminal_safe_text(line.line_name)) + "\n";
}

std::optional<LineData> read_question_line(const std::string& file) {
  std::string error;
  std::optional<LineData> line = read_study_line(file, error);
  if (!line) std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(error).c_str());
  return line;
}

void report_distinct_failures(const std::vector<StudyRow>& rows) {
  std::vector<std::pair<std::string, int>> distinct;
  for (const auto& row : rows) {
    if (row.ok) continue;
    auto same = std::find_if(distinct.begin(), distinct.end(),
                             [&](const auto& d) { return d.first == row.error; });
    if (same == distinct.end()) {
      distinct.emplace_back(row.error, 1);
    } else {
      ++same->second;
    }
  }
  for (const auto& [error, times] : distinct) {
    if (times == 1) {
      std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(error).c_str());
    } else {
      std::fprintf(stderr, "taven-study: %s (at %d values)\n", terminal_safe_text(error).c_str(),
                   times);
    }
  }
}

}  // namespace taven::study
