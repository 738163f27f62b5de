// Which of the printed rates a design question is about: the backflashover,
// shielding failure or total rate, per 100 km-years or per 100 mi-years.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/output/study_row.h"

namespace taven::study {

enum class RateKind { total, backflash, shielding };
enum class RateUnits { km, mi };

struct RateChoice {
  RateKind kind = RateKind::total;
  RateUnits units = RateUnits::km;
};

// Why a rate or its units named so are no choice ("rate must be 'total',
// 'backflash' or 'shielding', not 'all'"); none when both are one. `rates`
// names the rates the question takes (footing: total and backflash).
std::optional<std::string> rate_choice_refused(std::string_view rate, std::string_view units,
                                               const std::vector<RateKind>& rates = {
                                                   RateKind::total, RateKind::backflash,
                                                   RateKind::shielding});

// The choice of a rate and units that rate_choice_refused accepts.
RateChoice rate_choice(std::string_view rate, std::string_view units);

// The chosen rate of a computed row, as stored for printing.
Single chosen_rate(const StudyRow& row, RateChoice choice);

// The value of a rate as the final results print it ("###.###"): what an
// engineer reads off the results, and what a target is compared with.
double printed_value(Single rate);

// The printed figure of the chosen rate (a computed row).
double printed_figure(const StudyRow& row, RateChoice choice);

// "total flashover rate", "backflashover rate", "shielding failure rate" (or
// the tripout rate of a line without shield wires).
std::string rate_name(RateKind kind, bool unshielded);

// "per 100 km-years" or "per 100 mi-years".
std::string rate_unit_text(RateUnits units);

}  // namespace taven::study
