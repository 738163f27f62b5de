/*
 * Collects treatment steps into a curve, one add_to_curve call for each, and then builds the plot
 * from it. Points keep the order of the calls, and treatment_plot copies the curve as it stands.
 */
#include "study/footing/treatment_plot.h"

#include <cctype>
#include <cmath>

#include "core/number_format.h"
#include "study/footing/footing_value.h"
#include "study/questions/target.h"

namespace taven::study {

void add_to_curve(TreatmentCurve& curve, const TreatmentStep& step, RateChoice rate) {
  curve.treated.push_back(static_cast<double>(step.treated));
  // A failed step still adds an entry, so both vectors keep equal length and each rate stays
  // beside its count.
  curve.rate.push_back(step.row.ok ? printed_figure(step.row, rate) : std::nan(""));
}

PlotData treatment_plot(const std::string& title_name, const TreatmentCurve& curve,
                        const TreatmentQuestion& question, bool unshielded) {
  PlotData plot;
  plot.title = "Towers treated on " + title_name;
  plot.x_label = "Towers treated, the worst first, each brought down to " +
                 shortest_decimal(question.treated_ohms) + " ohm";
  plot.y_label = "Flashovers " + rate_unit_text(question.rate.units);
  plot.x = curve.treated;
  std::string name = rate_name(question.rate.kind, unshielded);
  // The cast matters because toupper is undefined for negative char values.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const char* colour = question.rate.kind == RateKind::backflash ? "#c0392b" : "#1e8449";
  plot.series = {PlotSeries{name, colour, curve.rate}};
  plot.target = question.at_most;
  plot.target_label = "Target: at most " + shortest_decimal(question.at_most);
  return plot;
}

}  // namespace taven::study
