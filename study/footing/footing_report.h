// The printed report of `taven-study footing`: the measured set, the ten
// footing values beside the file's own, the rates of each, and the answer
// to the question of the towers to treat.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "linedata/line_data.h"
#include "study/footing/footing_distribution.h"
#include "study/footing/measured_footings.h"
#include "study/footing/tower_treatment.h"
#include "study/output/row_writer.h"
#include "study/output/study_row.h"

namespace taven::study {

// "Measured footing: FILE, column 3 (footing_ohm), 320 towers (2 rows skipped)".
std::string measured_summary(const std::string& file, const MeasuredFootings& measured);

// A distribution, or the rates of the line with one, under a label.
struct LabelledFooting {
  std::string label;
  FootingDistribution footing{};
};
struct LabelledRates {
  std::string label;
  StudyRow row;
  std::optional<bool> meets;  // shown when the question has a target
};

// The ten values, a column for each share of the towers (10% to 100%).
std::string footing_table(const std::vector<LabelledFooting>& rows);

// The six printed rates of each row, and whether it meets the target when
// the rows say; a row that could not be computed says so.
std::string rates_table(const std::vector<LabelledRates>& rows);

// The question of --improve-to and its answer: the target, the fewest
// towers that meet it and which they are (worst first), or that treating
// every tower does not, with the best rate reached.
std::string treatment_summary(const TreatmentQuestion& question, const TreatmentAnswer& answer,
                              const std::vector<MeasuredTower>& worst_first);

// The whole report of `taven-study footing` without --improve-to: the
// line's heading, the measured set, the ten values in the file and
// measured, and the rates of each.
std::string measured_report(const std::string& line_file, const LineData& line,
                            const std::string& measured_file, const MeasuredFootings& measured,
                            const FootingDistribution& footing, const StudyRow& own,
                            const StudyRow& with_measured);

// The report with --improve-to, up to the rates after each count: the
// answer, the ten values and the rates in the file, measured and after the
// fewest count that meets the target (or the best one reached).
std::string treatment_report(const std::string& line_file, const LineData& line,
                             const std::string& measured_file, const MeasuredFootings& measured,
                             const TreatmentQuestion& question, const TreatmentAnswer& answer,
                             const StudyRow& own);

// The rows of the rates after each count: the row of the line with that
// many towers treated, its count in the column towers_treated.
const std::vector<std::string>& treatment_columns();
FormattedRow treatment_count_row(StudyRow row, size_t treated, OutputFormat format);

// The heading of the table of the rates after each count, below the report.
extern const char* const COUNTS_HEADING;

// The label of a line with that many towers treated: "57 treated".
std::string treated_label(size_t treated);

// "1 tower", "57 towers".
std::string towers_text(size_t towers);

}  // namespace taven::study
