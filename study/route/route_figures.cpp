/*
 * Turns the sections' rows into a route's figures with whole-number arithmetic. compute_route
 * makes the rows in parallel, and add_up_route matches them to the sections by position, so row i
 * must belong to section i. printed_rate_units rounds a row's rates to units, flashovers_of and
 * route_totals multiply them by lengths, and the route's total then gives the shares and ranks. A
 * section without usable rates stays in the list but adds only its length.
 */
#include "study/route/route_figures.h"

#include <algorithm>
#include <numeric>

#include "parallel/ordered_parallel_map.h"

namespace taven::study {

std::optional<PrintedRates> printed_rate_units(const StudyRow& row) {
  PrintedRates units{};
  const auto rates = named_rates(row);
  const WideWhole limit = power_of_ten(RATE_LIMIT_DIGITS);
  for (size_t i = 0; i < rates.size(); ++i) {
    const std::optional<WideWhole> rate = rounded_units(rates[i].value, RATE_DECIMALS);
    // Both bounds are exclusive, so a rate of exactly 10^18 thousandths is refused, and one
    // refused rate drops all six.
    if (!rate || *rate >= limit || *rate <= -limit) return std::nullopt;
    units[i] = *rate;
  }
  return units;
}

size_t rate_index(size_t kind, LengthUnit unit) {
  return 2 * kind + (unit == LengthUnit::mi ? 1 : 0);
}

// A rate of 1.500 over a length of 20 is 1500 x 20000000 = 3 x 10^10; divided by 10^7 that is
// 3000, or 0.3000 flashovers a year.
WideWhole section_flashovers(WideWhole rate, WideWhole length) {
  // 10^-3 x 10^-6 / 100 = 10^-11 flashovers, or 10^-7 ten-thousandths.
  return rounded_quotient(rate * length, power_of_ten(7));
}

FlashoverUnits flashovers_of(const PrintedRates& rates, WideWhole length, LengthUnit unit) {
  FlashoverUnits flashovers{};
  for (size_t kind = 0; kind < 3; ++kind)
    flashovers[kind] = section_flashovers(rates[rate_index(kind, unit)], length);
  return flashovers;
}

RouteTotals route_totals(const Route& route,
                         const std::vector<std::optional<PrintedRates>>& rates) {
  RouteTotals totals;
  totals.sections = route.sections.size();
  PrintedRates weighted{};
  for (size_t i = 0; i < route.sections.size(); ++i) {
    const WideWhole length = route.sections[i].length;
    totals.length += length;
    if (!rates[i]) continue;
    ++totals.computed;
    totals.computed_length += length;
    const FlashoverUnits flashovers = flashovers_of(*rates[i], length, route.unit);
    for (size_t kind = 0; kind < 3; ++kind) totals.flashovers[kind] += flashovers[kind];
    for (size_t r = 0; r < weighted.size(); ++r) weighted[r] += (*rates[i])[r] * length;
  }
  // With no computed length the rates stay zero, which avoids a division by zero. Rates of 1.000
  // and 2.000 over lengths 10 and 30 give 70 / 40 = 1.750.
  if (totals.computed_length > 0)
    for (size_t r = 0; r < weighted.size(); ++r)
      totals.rates[r] = rounded_quotient(weighted[r], totals.computed_length);
  return totals;
}

RouteFigures add_up_route(const Route& route, std::vector<StudyRow> rows) {
  RouteFigures figures;
  std::vector<std::optional<PrintedRates>> rates(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SectionFigures& section = figures.sections.emplace_back();
    section.row = std::move(rows[i]);
    if (!section.row.ok) continue;
    rates[i] = printed_rate_units(section.row);
    if (!rates[i]) {
      // Clearing ok puts the row on the same path as a failed calculation, so the output leaves
      // its figures empty.
      section.row.ok = false;
      section.row.error = section.row.file + ": its rates are too large to be added up";
      continue;
    }
    section.rates = *rates[i];
    section.flashovers = flashovers_of(section.rates, route.sections[i].length, route.unit);
  }
  figures.route = route_totals(route, rates);
  const WideWhole total = figures.route.flashovers[2];
  for (size_t i = 0; i < figures.sections.size(); ++i) {
    if (!rates[i]) continue;
    figures.ranking.push_back(i);
    SectionFigures& section = figures.sections[i];
    // 3000 units of 12000 give 3000000 / 12000 = 250, or 25.0 percent. Each share is rounded by
    // itself, so they need not sum to 100.0.
    if (total != 0) section.share = rounded_quotient(section.flashovers[2] * 1000, total);
  }
  // The indices went in by route order and the sort is stable, so sections with equal flashovers
  // keep that order and still get different ranks.
  std::stable_sort(figures.ranking.begin(), figures.ranking.end(), [&](size_t a, size_t b) {
    return figures.sections[a].flashovers[2] > figures.sections[b].flashovers[2];
  });
  for (size_t r = 0; r < figures.ranking.size(); ++r)
    figures.sections[figures.ranking[r]].rank = r + 1;
  return figures;
}

StudyRow section_row(const RouteSection& section, const LineData& line,
                     const StudyOptions& options) {
  StudyRow row = study_line(section.line_file, line, options, std::nullopt);
  if (!row.ok) row.error = section.label + " (" + section.name + "): " + row.error;
  return row;
}

std::vector<StudyRow> compute_route(const Route& route, const StudyOptions& options,
                                    unsigned jobs) {
  std::vector<StudyRow> rows;
  rows.reserve(route.sections.size());
  ordered_parallel_map_indices(
      jobs, route.sections.size(),
      [&](size_t i) {
        const RouteSection& section = route.sections[i];
        return section_row(section, section.line, options);
      },
      [&](StudyRow& row) { rows.push_back(std::move(row)); });
  return rows;
}

}  // namespace taven::study
