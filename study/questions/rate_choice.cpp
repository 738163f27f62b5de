/*
 * Turns the words for a rate and its units into a RateChoice, then uses that choice to pick a
 * figure from a row and to name it in titles and labels. rate_choice_refused should run before
 * rate_choice, which reports no error of its own.
 */
#include "study/questions/rate_choice.h"

#include <cstdlib>

#include "study/output/rate_text.h"
#include "study/output/study_message.h"

namespace taven::study {

namespace {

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

const char* rate_word(RateKind kind) {
  switch (kind) {
    case RateKind::backflash:
      return "backflash";
    case RateKind::shielding:
      return "shielding";
    case RateKind::total:
      break;
  }
  return "total";
}

}  // namespace

std::optional<std::string> rate_choice_refused(std::string_view rate, std::string_view units,
                                               const std::vector<RateKind>& rates) {
  const std::optional<RateKind> kind = parse_rate_kind(rate);
  bool taken = false;
  // The word must both parse and be among the rates this caller allows, so an empty list refuses
  // every word.
  for (RateKind k : rates) taken = taken || (kind && *kind == k);
  if (!taken) {
    std::string words;
    // Three rates read as 'total', 'backflash' or 'shielding', and two are joined by "or" alone.
    for (size_t i = 0; i < rates.size(); ++i)
      words += std::string(i == 0                  ? ""
                           : i + 1 == rates.size() ? " or "
                                                   : ", ") +
               "'" + rate_word(rates[i]) + "'";
    return "rate must be " + words + ", not " + quoted_excerpt(rate);
  }
  if (!parse_rate_units(units)) return "units must be 'km' or 'mi', not " + quoted_excerpt(units);
  return std::nullopt;
}

// An unknown word falls back to the total rate or to km without notice.
RateChoice rate_choice(std::string_view rate, std::string_view units) {
  return {parse_rate_kind(rate).value_or(RateKind::total),
          parse_rate_units(units).value_or(RateUnits::km)};
}

Single chosen_rate(const StudyRow& row, RateChoice choice) {
  // The row holds separate km and mi figures, so the units select a field and nothing is
  // converted.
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

double printed_value(Single rate) {
  // The rate goes to its printed text and back, so a comparison sees the rounded figure a reader
  // sees.
  return printed_text_value(printed_rate(rate));
}

double printed_figure(const StudyRow& row, RateChoice choice) {
  return printed_value(chosen_rate(row, choice));
}

std::string rate_name(RateKind kind, bool unshielded) {
  switch (kind) {
    case RateKind::backflash:
      return "backflashover rate";
    case RateKind::shielding:
      // Only this name changes for a line without shield wires; the other two ignore the flag.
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
