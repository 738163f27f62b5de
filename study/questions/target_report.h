// A target's answer for machines: CSV rows of every value computed, or one
// JSON object with the samples, the crossings and the stretches that meet.
#pragma once

#include <string>

#include "linedata/line_data.h"
#include "study/questions/target.h"

namespace taven::study {

// One row per value computed, in the order of the value: the samples
// ("sample") and the two sides of each crossing ("meets", "fails", with the
// crossing's number). The rate columns are named as run's.
std::string format_target_csv(const TargetQuestion& question, const TargetAnswer& answer);

// {"file", "line_name", the question, "samples": [...], "crossings": [...],
// "met": [[from, to], ...]}.
std::string format_target_json(const TargetQuestion& question, const TargetAnswer& answer,
                               const std::string& file, const LineData& line);

// The stretches of the interval where the target is met, as far as sampled:
// pairs of values (none when a calculation failed).
std::vector<std::pair<double, double>> met_stretches(const TargetQuestion& question,
                                                     const TargetAnswer& answer);

}  // namespace taven::study
