// The printed report of `taven-study footing`: the measured set, the ten
// footing values beside the file's own, the rates of each, and the answer
// to the question of the towers to treat.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "study/footing/footing_distribution.h"
#include "study/footing/measured_footings.h"
#include "study/footing/tower_treatment.h"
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

// The label of a line with that many towers treated: "57 treated".
std::string treated_label(size_t treated);

// "1 tower", "57 towers".
std::string towers_text(size_t towers);

}  // namespace taven::study
