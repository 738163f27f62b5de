/*
 * Reduces a question's rows to their distinct failures and reports each as one message. A failed
 * row's error is split into the failure and the values it was computed at; equal failures are then
 * gathered in the order they first appear, with a count and up to four of their values.
 */
#include "study/commands/question_report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "study/output/study_message.h"

namespace taven::study {

namespace {

// A failure without the values it was computed at ("FILE (x=1): ..." is
// "FILE: ..." at "x=1").
std::pair<std::string, std::string> failure_and_values(const StudyRow& row) {
  const std::string prefix = row.file + " (";
  if (row.error.rfind(prefix, 0) == 0) {
    // The search starts past the prefix, so a parenthesis in the file name is not taken for the
    // closing one. Without a closing one the error stays whole.
    const size_t close = row.error.find("): ", prefix.size());
    if (close != std::string::npos)
      return {row.file + row.error.substr(close + 1),
              row.error.substr(prefix.size(), close - prefix.size())};
  }
  return {row.error, ""};
}

}  // namespace

void report_distinct_failures(const std::vector<StudyRow>& rows) {
  struct Distinct {
    std::string failure;
    std::vector<std::string> values;
    int times = 0;
  };
  std::vector<Distinct> distinct;
  for (const auto& row : rows) {
    if (row.ok) continue;
    const auto split = failure_and_values(row);
    const std::string& failure = split.first;
    const std::string& values = split.second;
    auto same = std::find_if(distinct.begin(), distinct.end(),
                             [&](const Distinct& d) { return d.failure == failure; });
    if (same == distinct.end()) same = distinct.insert(distinct.end(), Distinct{failure, {}, 0});
    // Counted even for a row without values, so the count can exceed the values kept.
    ++same->times;
    if (!values.empty()) same->values.push_back(values);
  }
  constexpr size_t VALUES_NAMED = 4;
  for (const Distinct& d : distinct) {
    std::string at;
    for (size_t i = 0; i < d.values.size() && i < VALUES_NAMED; ++i)
      at += (i == 0 ? "" : "; ") + d.values[i];
    if (d.values.size() > VALUES_NAMED) at += "; ...";
    std::string text = d.failure;
    // Six failures at x=1 to x=6 end in "(at 6 values: x=1; x=2; x=3; x=4; ...)"; a single one
    // ends in "(at x=1)".
    if (d.times > 1) {
      text += " (at " + std::to_string(d.times) + " values" + (at.empty() ? "" : ": " + at) + ")";
    } else if (!at.empty()) {
      text += " (at " + at + ")";
    }
    report_message(text);
  }
}

}  // namespace taven::study
