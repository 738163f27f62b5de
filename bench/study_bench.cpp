// taven-study throughput as a user runs it: a folder of 10,000 or 100,000
// generated line data files (the base case with span, keraunic level and
// footing values varied), on one thread and on every core, with the table on
// standard output (sent to the null device) and with a results file per line;
// and the values of a sweep, computed and formatted, on one thread.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/line_data_file.h"
#include "study/commands/study_main.h"
#include "study/lines/line_study.h"
#include "study/lines/ordered_parallel_map.h"
#include "study/output/study_row.h"
#include "study/questions/sweep.h"
#include "support/sample_lines.h"

namespace {

using namespace taven;
namespace fs = std::filesystem;

LineData bench_line(int n) {
  LineData line = testing::base_case_with_sags(build_1_7());
  line.line_name = "bench line " + std::to_string(n);
  line.span_length = static_cast<Single>(200 + n % 300);
  line.thunder_days = static_cast<Single>(10 + n % 80);
  for (int k = 1; k <= FOOTING_VALUES; ++k)
    line.footing_percentile[k] = static_cast<Single>((110 - 10 * k) * (1 + (n % 7) * 0.1));
  return line;
}

// A folder of `count` line data files in the temporary folder, written once.
fs::path bench_folder(int count) {
  const fs::path dir = fs::temp_directory_path() / ("taven-study-bench-" + std::to_string(count));
  const fs::path done = dir / "complete";
  if (fs::exists(done)) return dir;
  fs::create_directories(dir);
  for (int n = 0; n < count; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "L%06d.DAT", n);
    write_line_data_file(dir / name, bench_line(n));
  }
  std::FILE* marker = std::fopen(done.c_str(), "w");
  if (marker != nullptr) std::fclose(marker);
  return dir;
}

// Standard output to the null device while the command runs.
int run_quietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::close(null);
  const int status = study::study_main(static_cast<int>(argv.size()), argv.data());
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  return status;
}

// Arguments: files, threads (0: every core), results files (0 or 1).
void BM_StudyRunFolder(benchmark::State& state) {
  const auto files = static_cast<int>(state.range(0));
  const unsigned jobs =
      state.range(1) == 0 ? study::machine_cores() : static_cast<unsigned>(state.range(1));
  const bool results = state.range(2) != 0;
  const fs::path folder = bench_folder(files);
  const fs::path results_dir = fs::temp_directory_path() / "taven-study-bench-results";
  std::vector<std::string> args = {"taven-study", "run",   "--jobs",       std::to_string(jobs),
                                   "--format",    "table", folder.string()};
  if (results) args.insert(args.end(), {"--results", results_dir.string()});
  for (auto _ : state) {
    if (results) {
      // Each run puts its results files under new names in an empty folder.
      state.PauseTiming();
      fs::remove_all(results_dir);
      fs::create_directories(results_dir);
      state.ResumeTiming();
    }
    if (run_quietly(args) != 0) state.SkipWithError("taven-study run failed");
  }
  state.SetItemsProcessed(state.iterations() * files);
  state.counters["threads"] = jobs;
  if (results) fs::remove_all(results_dir);
}
BENCHMARK(BM_StudyRunFolder)
    ->ArgNames({"files", "jobs", "results"})
    ->ArgsProduct({{10000, 100000}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A sweep of 10,000 footing scales through the command, on one thread and
// on every core (argument 0).
void BM_StudySweep(benchmark::State& state) {
  const unsigned jobs =
      state.range(0) == 0 ? study::machine_cores() : static_cast<unsigned>(state.range(0));
  const fs::path file = bench_folder(10000) / "L000000.DAT";
  const std::vector<std::string> args = {"taven-study",
                                         "sweep",
                                         file.string(),
                                         "--vary",
                                         "footing_scale=0.5:2.4999:0.00015",
                                         "--jobs",
                                         std::to_string(jobs),
                                         "--format",
                                         "csv"};
  for (auto _ : state) {
    if (run_quietly(args) != 0) state.SkipWithError("taven-study sweep failed");
  }
  state.SetItemsProcessed(state.iterations() * 13333);
  state.counters["threads"] = jobs;
}
BENCHMARK(BM_StudySweep)
    ->ArgNames({"jobs"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
    benchmark::DoNotOptimize(study::format_rows(rows, study::OutputFormat::csv, {"footing_scale"}));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_SweepTenThousandValues)->Unit(benchmark::kMillisecond);

}  // namespace
