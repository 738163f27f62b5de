// Where in an interval of one field a printed rate crosses a target: sample
// the interval, then bisect each crossing on the field's value.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "study/output/study_row.h"
#include "study/questions/rate_choice.h"
#include "study/questions/sweep.h"

namespace taven::study {

struct TargetQuestion {
  SweepField field = SweepField::footing_scale;
  double low = 0;
  double high = 1;
  RateChoice rate;
  double at_most = 0;  // the target: the printed rate at most this
  int samples = 64;
  double tolerance = 0;  // bisect until the bracket is this narrow
};

// Parses "FIELD=LOW:HIGH" into the question; an error message when it is not
// one (LOW must be below HIGH).
bool parse_target_interval(std::string_view text, TargetQuestion& question, std::string& error);

// Why an interval of a field is no question (LOW not below HIGH, an end no
// line can take); none when it is one.
std::optional<std::string> interval_refused(SweepField field, double low, double high);

// The default tolerance: a thousandth of the interval.
double default_tolerance(const TargetQuestion& question);

// A usage error in the question (samples, tolerance, interval); none when sound.
std::optional<std::string> question_refused(const TargetQuestion& question);

struct TargetPoint {
  double value = 0;
  StudyRow row;  // ok: computed
  bool meets = false;
};

struct TargetCrossing {
  TargetPoint meets;       // the last value that meets the target
  TargetPoint fails;       // the first value beyond it that does not
  bool met_below = false;  // the target is met on the side of the lower values
  std::string stopped;     // a calculation fault that ended the bisection early
};

struct TargetAnswer {
  std::vector<TargetPoint> samples;
  std::vector<TargetCrossing> crossings;  // in the order of the field's value
  std::vector<StudyRow> failures;         // values whose calculation failed
};

// The figures of the line with the field at a value.
using LineAtValue = std::function<StudyRow(double value)>;

TargetAnswer answer_target(const TargetQuestion& question, const LineAtValue& line_at);

// True when the target has an answer: at least one crossing.
bool target_found(const TargetAnswer& answer);

// The report: each crossing with the figures on both sides of it, or, when
// no value or every value meets the target, that plainly with the best and
// worst figures seen.
std::string format_target_answer(const TargetQuestion& question, const TargetAnswer& answer,
                                 const std::string& unit);

}  // namespace taven::study
