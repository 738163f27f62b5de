// The power-frequency scanner as a run uses it: one scanner for the line's
// ten footing values, its cached voltage shares and run-limit cosines reused
// from one footing value to the next. Over the corpus lines (random lines and
// edge-biased ones) in both builds, every footing value's scan and average
// critical currents equal those of a scanner made afresh, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "calculation/backflash/power_frequency_scan.h"
#include "calculation/results/run_sequence.h"
#include "core/build_profile.h"
#include "core/run_time_error.h"
#include "linedata/line_data.h"
#include "study/lines/line_study.h"

namespace taven {
namespace {

namespace fs = std::filesystem;

// What the run's own scanner gave for one footing value.
struct FootingScan {
  PhaseValues critical_current{};
  PhaseValues governing_flashover_voltage{};
  PowerFrequencyScan scan;
  PhaseValues average{};
  bool complete = false;  // false when a fault came between the table and the averages
};

class ScanRecorder : public RunObserver {
 public:
  Single beta_to_use(Single conductor_avg_height) override {
    return given_or_guessed_beta(0, conductor_avg_height);
  }
  void critical_currents(const TowerVoltages& v, const SurgeQuantities&,
                         const FlashoverVoltages&) override {
    footing_values.emplace_back();
    footing_values.back().critical_current = v.critical_current;
    footing_values.back().governing_flashover_voltage = v.governing_flashover_voltage;
  }
  void average_critical_currents(const PowerFrequencyScan& scan,
                                 const PhaseValues& average) override {
    footing_values.back().scan = scan;
    footing_values.back().average = average;
    footing_values.back().complete = true;
  }
  std::vector<FootingScan> footing_values;
};

bool same_bits(const PhaseValues& a, const PhaseValues& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool same_scan(const PowerFrequencyScan& a, const PowerFrequencyScan& b) {
  if (a.phases != b.phases || a.worst_phase != b.worst_phase || a.sample_count != b.sample_count)
    return false;
  for (int j = 1; j <= a.phases; ++j) {
    if (a.runs[j].count != b.runs[j].count) return false;
    for (int n = 0; n < a.runs[j].count; ++n) {
      if (a.runs[j].runs[n].start_angle != b.runs[j].runs[n].start_angle ||
          a.runs[j].runs[n].end_angle != b.runs[j].runs[n].end_angle)
        return false;
    }
  }
  return same_bits(a.backflash_probability, b.backflash_probability);
}

TEST(ScannerReuse, OneScannerOverTheTenFootingValuesEqualsAFreshScanEach) {
  const fs::path lines = fs::path(TAVEN_GOLDEN_DIR) / "corpus" / "lines";
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(lines)) {
    for (const BuildProfile* build : {&build_1_7(), &build_1_6()}) {
      SCOPED_TRACE(entry.path().filename().string() + " build " + std::string(build->version));
      LineData line = study::read_study_file(entry.path());
      if (line.unit_system != METRIC_UNITS) to_metric_units(line);
      ScanRecorder recorder;
      try {
        run_line_sequence(line, build->formulas, recorder);
      } catch (const RunTimeError&) {
        // A fault ends the run; the footing values before it still count.
      }
      for (const FootingScan& f : recorder.footing_values) {
        if (!f.complete) continue;
        const PowerFrequencyScan fresh =
            scan_power_frequency(line, f.scan.phases, f.critical_current,
                                 f.governing_flashover_voltage, build->formulas);
        EXPECT_TRUE(same_scan(fresh, f.scan));
        const PhaseValues fresh_average = average_critical_currents(
            line, fresh, f.critical_current, f.governing_flashover_voltage, build->formulas);
        EXPECT_TRUE(same_bits(fresh_average, f.average));
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 5000);
}

}  // namespace
}  // namespace taven
