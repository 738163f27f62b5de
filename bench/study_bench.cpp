// taven-study throughput: whole line data files read and computed, and the
// values of a sweep, per second on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/line_data_file.h"
#include "sample_lines.h"
#include "study/line_study.h"
#include "study/study_row.h"
#include "study/sweep.h"

namespace {

using namespace taven;

LineData bench_line(int n) {
  LineData line = testing::base_case_with_sags(build_1_7());
  line.line_name = "bench line " + std::to_string(n);
  line.span_length = static_cast<Single>(200 + n % 300);
  line.thunder_days = static_cast<Single>(10 + n % 80);
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    line.footing_percentile[k] = static_cast<Single>((110 - 10 * k) * (1 + (n % 7) * 0.1));
  return line;
}

// 10,000 line data files in a scratch folder, written once.
const std::vector<std::string>& bench_files() {
  static const std::vector<std::string> files = [] {
    const auto dir = std::filesystem::temp_directory_path() / "taven-study-bench";
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    for (int n = 0; n < 10000; ++n) {
      const auto path = dir / ("L" + std::to_string(n) + ".DAT");
      if (!std::filesystem::exists(path)) write_line_data_file(path, bench_line(n));
      names.push_back(path.string());
    }
    return names;
  }();
  return files;
}

void BM_RunTenThousandFiles(benchmark::State& state) {
  const auto& files = bench_files();
  for (auto _ : state) {
    std::vector<study::StudyRow> rows;
    rows.reserve(files.size());
    for (const auto& file : files)
      rows.push_back(study::study_line(file, study::read_study_file(file), {}, std::nullopt));
    benchmark::DoNotOptimize(study::format_rows(rows, study::OutputFormat::csv, ""));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_RunTenThousandFiles)->Unit(benchmark::kMillisecond);

void BM_SweepTenThousandValues(benchmark::State& state) {
  const LineData line = bench_line(0);
  std::string error;
  const auto range = study::parse_sweep("footing_scale=0.5:2.4999:0.00015", error);
  const std::vector<double> values = study::sweep_values(*range);
  for (auto _ : state) {
    std::vector<study::StudyRow> rows;
    rows.reserve(values.size());
    for (double v : values)
      rows.push_back(study::study_line(
          "L", study::apply_sweep_value(line, study::SweepField::footing_scale, v), {},
          std::nullopt));
    benchmark::DoNotOptimize(study::format_rows(rows, study::OutputFormat::csv, "footing_scale"));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_SweepTenThousandValues)->Unit(benchmark::kMillisecond);

}  // namespace
