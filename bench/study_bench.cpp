// taven-study throughput as a user runs it: a folder of 10,000 or 100,000
// generated line data files (the base case with span, keraunic level and
// footing values varied), on one thread and on every core, with the table on
// standard output (sent to the null device) and with a results file per line;
// the values of a sweep, computed and formatted, on one thread; and a grid of
// 1, 2 and 4 million rows run as a program, its peak memory and the time to
// its first row.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/line_data_file.h"
#include "parallel/ordered_parallel_map.h"
#include "study/commands/study_main.h"
#include "study/lines/line_study.h"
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
  const unsigned jobs = state.range(1) == 0 ? usable_cpus() : static_cast<unsigned>(state.range(1));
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
  const unsigned jobs = state.range(0) == 0 ? usable_cpus() : static_cast<unsigned>(state.range(0));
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

// A grid of a million rows a thousand footing_scale values (the argument:
// millions) by 1000 tower_height values, run by the taven-study beside this
// program, CSV on a pipe that is read to its end: the peak memory of the
// process (flat in the rows: they are written as they are done) and the
// seconds until the first row.
void BM_GridSweepMemory(benchmark::State& state) {
  const auto millions = static_cast<int>(state.range(0));
  const fs::path study = fs::read_symlink("/proc/self/exe").parent_path() / "taven-study";
  if (!fs::exists(study)) {
    state.SkipWithError("no taven-study beside the benchmark");
    return;
  }
  const fs::path file = bench_folder(10000) / "L000000.DAT";
  char last_scale[32];
  std::snprintf(last_scale, sizeof last_scale, "%.3f", 0.5 + millions - 0.001);
  std::vector<std::string> args = {study.string(),
                                   "sweep",
                                   file.string(),
                                   "--vary",
                                   std::string("footing_scale=0.5:") + last_scale + ":0.001",
                                   "--vary",
                                   "tower_height=30:49.98:0.02",
                                   "--format",
                                   "csv"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double peak_mb = 0;
  double first_row_seconds = 0;
  size_t rows = 0;
  for (auto _ : state) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (spawned != 0) {
      ::close(pipe_ends[0]);
      state.SkipWithError("taven-study could not be started");
      return;
    }
    // Lines: the header, then the rows.
    rows = 0;
    bool header_seen = false;
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
      for (ssize_t k = 0; k < got; ++k) {
        if (buffer[k] != '\n') continue;
        if (!header_seen) {
          header_seen = true;
          continue;
        }
        if (rows++ == 0)
          first_row_seconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
    ::close(pipe_ends[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the grid failed");
    peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in kB
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss_MB"] = peak_mb;
  state.counters["first_row_s"] = first_row_seconds;
}
BENCHMARK(BM_GridSweepMemory)
    ->ArgNames({"million_rows"})
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
