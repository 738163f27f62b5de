// What the footing question decides beyond parsing, for the command line
// and Python alike: the measured file read (or why not, naming the file),
// the footing of a treated tower and the target checked, the skipped rows
// named, and the question answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "study/footing/measured_footings.h"
#include "study/footing/tower_treatment.h"
#include "study/questions/rate_choice.h"

namespace taven::study {

// The measurements of a file; none, with why in `error` (the file, the row
// and the column, or that it cannot be opened or is no text the reader
// takes), when they cannot be taken.
std::optional<MeasuredFootings> read_measured_file(const std::string& path,
                                                   const MeasuredColumns& columns,
                                                   std::string& error);

// "FILE: 2 rows skipped, without a usable value: 4, 9", naming at most ten
// rows; none when no row was skipped.
std::optional<std::string> skipped_rows_note(const std::string& file,
                                             const MeasuredFootings& measured);

// The footing of a treated tower from its text, as a measured value is
// taken; none, with why in `error` after the option's name
// ("--improve-to: '-5' is not a positive resistance").
std::optional<Single> treated_footing(std::string_view text, std::string_view option,
                                      std::string& error);

// Why the target of a treatment is none ("--at-most must be a number");
// none when it is one.
std::optional<std::string> treatment_target_refused(double at_most, std::string_view option);

// The rates a footing target compares: total and backflash (the footing
// changes no shielding figure).
const std::vector<RateKind>& footing_target_rates();

}  // namespace taven::study
