// Which input of a line matters most: each field moved down and up by the
// same share, one at a time, ranked by the change of the printed total.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linedata/line_data.h"
#include "study/output/study_row.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"

namespace taven::study {

struct SensitivityEntry {
  SweepField field = SweepField::footing_scale;
  std::string down_value;  // the field's value moved down ("x0.9" when its values differ)
  std::string up_value;
  StudyRow down;
  StudyRow up;
  // The larger change of the printed total from the line's own, at either
  // end (a field can raise the total both ways); none when a move failed.
  std::optional<double> effect;
};

struct SensitivityTable {
  double share = 0.1;
  RateUnits units = RateUnits::km;
  StudyRow base;
  std::vector<SensitivityEntry> entries;  // largest effect on the total first
  std::vector<std::string> skipped;       // fields that have nothing to move, and why
};

// "10%" as 0.1; above 0 and below 100 percent.
std::optional<double> parse_share(std::string_view text, std::string& error);

// The figures of a line (the original or a moved copy).
using LineFigures = std::function<StudyRow(const LineData& line)>;

SensitivityTable sensitivity_table(const LineData& line, double share, RateUnits units,
                                   const LineFigures& figures);

// True when the base and every moved line were computed.
bool sensitivity_complete(const SensitivityTable& table);

std::string format_sensitivity_table(const SensitivityTable& table, const LineData& line);
std::string format_sensitivity_csv(const SensitivityTable& table, const LineData& line);
std::string format_sensitivity_json(const SensitivityTable& table, const std::string& file,
                                    const LineData& line);

// "10%" for a share of 0.1.
std::string share_text(double share);

}  // namespace taven::study
