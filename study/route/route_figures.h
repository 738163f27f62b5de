// A route's figures: each section computed by the one calculation, its
// expected flashovers a year, its share of the route's, the route's total
// and length-weighted rates, and the sections ranked by their share.
//
// Every route figure is made from the figures the rows print, exactly: a
// section's flashovers a year is its printed rate (per 100 km-years for a
// route in km, per 100 mi-years for one in mi) times its length over 100,
// rounded to four decimals; the route's flashovers a year is the sum of the
// rows' printed flashovers a year; its rate per 100 km-years (and per 100
// mi-years) is the sum of the rows' printed rates times their lengths over
// the total length, rounded once to three decimals.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "study/lines/line_study.h"
#include "study/output/study_row.h"
#include "study/route/exact_decimal.h"
#include "study/route/route_sections.h"

namespace taven::study {

// The six printed rates of a row in thousandths, in the order of
// named_rates (backflash, shielding, total; each per 100 km-years and per
// 100 mi-years).
using PrintedRates = std::array<WideWhole, 6>;
// Backflash, shielding failure (or tripout) and total.
using FlashoverUnits = std::array<WideWhole, 3>;

// The largest rate a route adds up: 10^15 flashovers per 100 km-years.
inline constexpr int RATE_LIMIT_DIGITS = 18;  // in thousandths

// The printed rates of a computed row; none when one is not finite or above
// the largest rate a route adds up.
std::optional<PrintedRates> printed_rate_units(const StudyRow& row);

// The index in PrintedRates of kind k (0 backflash, 1 shielding, 2 total) in
// the route's length unit.
size_t rate_index(size_t kind, LengthUnit unit);

// rate (thousandths) x length (millionths) / 100, in ten-thousandths of a
// flashover a year, rounded.
WideWhole section_flashovers(WideWhole rate, WideWhole length);

struct SectionFigures {
  StudyRow row;  // the calculation's figures, or its failure
  PrintedRates rates{};
  FlashoverUnits flashovers{};  // ten-thousandths a year
  WideWhole share = 0;          // of the route's total, in tenths of a percent
  size_t rank = 0;              // 1 for the largest share; 0 for a failed section
};

struct RouteTotals {
  size_t sections = 0;
  size_t computed = 0;
  WideWhole length = 0;           // millionths, every section
  WideWhole computed_length = 0;  // the computed ones
  FlashoverUnits flashovers{};    // the computed sections' sum
  PrintedRates rates{};           // length-weighted over the computed sections
};

struct RouteFigures {
  std::vector<SectionFigures> sections;  // in route order
  RouteTotals route;
  std::vector<size_t> ranking;  // the computed sections, largest share first
};

// The route's figures from each section's row (in route order).
RouteFigures add_up_route(const Route& route, std::vector<StudyRow> rows);

// The route's totals of sections given by their rates (none: failed).
RouteTotals route_totals(const Route& route, const std::vector<std::optional<PrintedRates>>& rates);

// The flashovers a year of a section of that length and those rates.
FlashoverUnits flashovers_of(const PrintedRates& rates, WideWhole length, LengthUnit unit);

// A section's row, computed on its line as the route holds it; a failure
// names the section: "route.csv row 5 (Hills 2): examples/BAD.DAT: ERROR IN
// LINE ...".
StudyRow section_row(const RouteSection& section, const LineData& line,
                     const StudyOptions& options);

// Every section's row, computed on `jobs` threads, in route order.
std::vector<StudyRow> compute_route(const Route& route, const StudyOptions& options, unsigned jobs);

}  // namespace taven::study
