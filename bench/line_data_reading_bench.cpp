// Reading line data files as a stream: an ordinary file, and a 1 GB file
// that is refused after its first megabyte. The peak_rss_mb counter is the
// process's peak resident memory after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/run_time_error.h"
#include "files/line_data_file.h"
#include "support/sample_lines.h"

namespace {

using namespace taven;

std::filesystem::path bench_folder() {
  const auto dir = std::filesystem::temp_directory_path() / "taven-reading-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadOrdinaryLineDataFile(benchmark::State& state) {
  const auto path = bench_folder() / "BASE.DAT";
  write_line_data_file(path, testing::base_case_with_sags(build_1_7()));
  for (auto _ : state) {
    LineData line;
    read_line_data_file(path, line);
    benchmark::DoNotOptimize(line);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(BM_ReadOrdinaryLineDataFile);

// A 1 GB file of NUL bytes (sparse: it takes no disk space): the line name
// would run through all of it.
void BM_RefuseOneGigabyteFile(benchmark::State& state) {
  const auto path = bench_folder() / "HUGE.DAT";
  { std::ofstream create(path, std::ios::binary); }
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  int code = 0;
  for (auto _ : state) {
    LineData line;
    try {
      read_line_data_file(path, line);
    } catch (const RunTimeError& e) {
      code = e.code();
    }
  }
  if (code != error_code::input_past_end) state.SkipWithError("the 1 GB file was not refused");
  state.counters["peak_rss_mb"] = peak_rss_mb();
  std::filesystem::remove(path);
}
BENCHMARK(BM_RefuseOneGigabyteFile)->Unit(benchmark::kMillisecond);

}  // namespace
