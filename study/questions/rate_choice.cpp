/*
 * Translates rate kinds and units from command words to row fields and display words, and reads a
 * rate back from its printed text so that comparisons use the figure a reader sees.
 */
#include "study/questions/rate_choice.h"

#include <cstdlib>

namespace taven::study {

// The match is exact, including case; an unknown word gives none, and the caller has to report it.
std::optional<RateKind> parse_rate_kind(std::string_view name) {
  if (name == "total") return RateKind::total;
  if (name == "backflash") return RateKind::backflash;
  if (name == "shielding") return RateKind::shielding;
  return std::nullopt;
}

std::optional<RateUnits> parse_rate_units(std::string_view name) {
  if (name == "km") return RateUnits::km;
  if (name == "mi") return RateUnits::mi;
  return std::nullopt;
}

// The total leaves the switch for the final return, so every path returns a rate.
Single chosen_rate(const StudyRow& row, RateChoice choice) {
  const bool km = choice.units == RateUnits::km;
  switch (choice.kind) {
    case RateKind::backflash:
      return km ? row.backflash_km : row.backflash_mi;
    case RateKind::shielding:
      return km ? row.shielding_km : row.shielding_mi;
    case RateKind::total:
      break;
  }
  return km ? row.total_km : row.total_mi;
}

// Going through the text drops the digits that are not printed: 1.2341 becomes 1.234.
double printed_value(Single rate) {
  return printed_text_value(printed_rate(rate));
}

double printed_figure(const StudyRow& row, RateChoice choice) {
  return printed_value(chosen_rate(row, choice));
}

// Only the shielding name depends on the shield wires.
std::string rate_name(RateKind kind, bool unshielded) {
  switch (kind) {
    case RateKind::backflash:
      return "backflashover rate";
    case RateKind::shielding:
      return unshielded ? "tripout rate (no shield wires)" : "shielding failure rate";
    case RateKind::total:
      break;
  }
  return "total flashover rate";
}

std::string rate_unit_text(RateUnits units) {
  return units == RateUnits::km ? "per 100 km-years" : "per 100 mi-years";
}

}  // namespace taven::study
