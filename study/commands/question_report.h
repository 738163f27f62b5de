// What the design questions (target, sensitivity) share in their reports:
// the heading line, the line they ask about, and their failures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/output/study_row.h"

namespace taven::study {

// The first line of a question's report: the file and the line's name, with
// any control byte of either shown escaped.
std::string heading_line(const std::string& file, const LineData& line);

// The line data file of a question; why not on standard error.
std::optional<LineData> read_question_line(const std::string& file);

// Each distinct failure once, with the number of values that gave it: a
// question computes one line many times, mostly failing alike.
void report_distinct_failures(const std::vector<StudyRow>& rows);

// The heading of the fields list in a question's help.
inline constexpr const char* FIELDS_HEADING = "\nFields (--vary FIELD=...):\n";

}  // namespace taven::study
