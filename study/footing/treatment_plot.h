// The plot of the towers to treat: the chosen rate against the number of
// towers treated, with the target as a dashed level line.
#pragma once

#include <string>
#include <vector>

#include "study/footing/tower_treatment.h"
#include "study/plots/svg_plot.h"

namespace taven::study {

// One point for each count of towers treated: the printed figure of the
// chosen rate, NaN where the calculation failed.
struct TreatmentCurve {
  std::vector<double> treated;
  std::vector<double> rate;
};

void add_to_curve(TreatmentCurve& curve, const TreatmentStep& step, RateChoice rate);

PlotData treatment_plot(const std::string& title_name, const TreatmentCurve& curve,
                        const TreatmentQuestion& question, bool unshielded);

}  // namespace taven::study
