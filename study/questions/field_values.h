// The values a field of a sweep or a target may take, and how a value is
// stored. A field takes what its entry screen takes (a number that fits the
// single-precision number of a line data file: a larger one the screen asks
// again) within its physical domain (no negative length, height, span,
// distance, footing resistance, factor or keraunic level), and only values
// that survive the store: one the single would hold as 0 is refused, since
// the calculation would never see it. Each function says refused (why, in
// words, with the accepted range) or accepted (nothing).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "linedata/line_data.h"
#include "study/questions/sweep.h"

namespace taven::study {

// The single nearest the value, as an entry screen stores a typed number;
// none beyond the range of a single.
std::optional<Single> stored_single(double value);

// Why the field cannot take the value (the field, the value and the accepted
// range in the message); none when it can. footing_scale's products are
// checked against the footing they multiply (footing_factor_refused).
std::optional<std::string> value_refused(SweepField field, double value);

// The first value of the sweep, in its order, that the field refuses.
std::optional<std::string> range_refused(const SweepValues& values);

// The smallest and the largest size of the footing values that
// footing_scale multiplies, zeros left out (0 and 0 when all are zero).
struct FootingSizes {
  double smallest = 0;
  double largest = 0;
};
FootingSizes footing_sizes(const LineData& line);
// The uniform footings of a footing_value sweep, as stored.
FootingSizes footing_sizes(const SweepValues& footing_value);

// Why footing_scale cannot take the factor for that footing: a footing value
// times it that a single would hold as 0 or cannot hold at all.
std::optional<std::string> footing_factor_refused(double factor, const FootingSizes& footing);
// The first factor of a footing_scale sweep so refused.
std::optional<std::string> footing_range_refused(const SweepValues& factors,
                                                 const FootingSizes& footing);

// Why this line refuses a sweep (one field, or a grid's two, the first
// field first), each field's values already in its domain: a field the line
// cannot vary (field_refused), or the first footing_scale factor that the
// footing it multiplies (the file's, or the uniform one of footing_value
// set first) cannot take. Both faces ask this once the line is read.
std::optional<std::string> sweep_refused_for_line(const LineData& line,
                                                  const std::vector<SweepValues>& fields);

// The same for a target's interval: the field, and the interval's ends,
// which bound every value it computes.
std::optional<std::string> interval_refused_for_line(const LineData& line, SweepField field,
                                                     double low, double high);

// A varied value as the rows show it: a field held in a single by the
// shortest text that reads back as that single (typed on an entry screen,
// it stores the very value the calculation used); footing_scale, a factor
// applied in extended precision, by ten significant digits.
std::string stored_value_text(SweepField field, double value);

// Why --beta cannot be the value: below 0, or a value the single would hold
// as 0 (0 itself asks for the guess) or cannot hold; none when it can.
std::optional<std::string> beta_refused(double beta);

}  // namespace taven::study
