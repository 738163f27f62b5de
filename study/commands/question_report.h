// What the design questions (target, sensitivity, footing) share in their
// reports on standard error: their failures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/output/study_row.h"

namespace taven::study {

// Each distinct failure once, with the number of values that gave it: a
// question computes one line many times, mostly failing alike.
void report_distinct_failures(const std::vector<StudyRow>& rows);

// The heading of the fields list in a question's help.
inline constexpr const char* FIELDS_HEADING = "\nFields (--vary FIELD=...):\n";

}  // namespace taven::study
