/*
 * Holds the checks and wordings of the footing question, reporting problems as text to the caller
 * instead of printing or throwing them.
 */
#include "study/footing/footing_question.h"

#include <cmath>
#include <stdexcept>

#include "study/footing/footing_value.h"

namespace taven::study {

std::optional<MeasuredFootings> read_measured_file(const std::string& path,
                                                   const MeasuredColumns& columns,
                                                   std::string& error) {
  MeasuredFootings measured;
  try {
    MeasuredFile file(path);
    if (!read_measured_footings(file, path, columns, measured, error)) return std::nullopt;
  } catch (const std::runtime_error& e) {
    // CsvRecordTooLong and CsvNotText derive from runtime_error and end here as text; exceptions
    // of other families pass through.
    error = e.what();
    return std::nullopt;
  }
  return measured;
}

std::optional<std::string> skipped_rows_note(const std::string& file,
                                             const MeasuredFootings& measured) {
  const std::vector<size_t>& skipped = measured.skipped_rows;
  if (skipped.empty()) return std::nullopt;
  constexpr size_t ROWS_NAMED = 10;
  std::string rows;
  // The first number gets a space and the others a comma, so rows 4 and 9 give " 4, 9"; with
  // eleven skipped rows the first ten are named and ", ..." follows.
  for (size_t i = 0; i < skipped.size() && i < ROWS_NAMED; ++i)
    rows += (i == 0 ? " " : ", ") + std::to_string(skipped[i]);
  if (skipped.size() > ROWS_NAMED) rows += ", ...";
  return file + ": " + std::to_string(skipped.size()) + (skipped.size() == 1 ? " row" : " rows") +
         " skipped, without a usable value:" + rows;
}

std::optional<Single> treated_footing(std::string_view text, std::string_view option,
                                      std::string& error) {
  std::string problem;
  const std::optional<Single> ohms = footing_value_of(text, problem);
  // The option's name is put in front here, so the parser of the value need not know where the
  // text came from.
  if (!ohms) error = std::string(option) + ": " + problem;
  return ohms;
}

std::optional<std::string> treatment_target_refused(double at_most, std::string_view option) {
  // This refuses infinities as well as NaN; a comparison with NaN is false for any rate.
  if (!std::isfinite(at_most)) return std::string(option) + " must be a number";
  return std::nullopt;
}

const std::vector<RateKind>& footing_target_rates() {
  static const std::vector<RateKind> rates = {RateKind::total, RateKind::backflash};
  return rates;
}

}  // namespace taven::study
