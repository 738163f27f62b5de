// The results file of one line, as taven-study writes it for --results: its
// text formatted from a run's recorded steps (no calculation), the same text
// through a stdio stream to the null device, one line computed with its file
// written into a folder, and the floor that the file system sets: complete
// 14 KB files put under new names in one folder, on one thread and on every
// core, with no formatting at all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "calculation/results/results_file_writer.h"
#include "calculation/results/run_sequence.h"
#include "files/atomic_file.h"
#include "files/text_file_channel.h"
#include "parallel/ordered_parallel_map.h"
#include "study/lines/line_study.h"
#include "support/sample_lines.h"
#include "text/output_channel.h"

namespace taven {
namespace {

namespace fs = std::filesystem;

// Each step a run reports, kept to be reported again to another observer.
class RecordedRun : public RunObserver {
 public:
  explicit RecordedRun(const LineData& line) {
    LineData metric = line;
    to_metric_units(metric);
    run_line_sequence(metric, build_1_7().formulas, *this);
  }
  void replay(RunObserver& observer) const {
    for (const auto& step : steps_) step(observer);
  }

  Single beta_to_use(Single conductor_avg_height) override {
    const Single beta = given_or_guessed_beta(0, conductor_avg_height);
    steps_.emplace_back([=](RunObserver& o) { o.beta_to_use(conductor_avg_height); });
    return beta;
  }
  void shielding_begins() override {
    steps_.emplace_back([](RunObserver& o) { o.shielding_begins(); });
  }
  void beta_used(Single beta) override {
    steps_.emplace_back([=](RunObserver& o) { o.beta_used(beta); });
  }
  void tripout_rate(const UnshieldedLine& u) override {
    steps_.emplace_back([=](RunObserver& o) { o.tripout_rate(u); });
  }
  void exposed_conductor(Single conductor, const ConductorExposure& e) override {
    steps_.emplace_back([=](RunObserver& o) { o.exposed_conductor(conductor, e); });
  }
  void hand_calculation() override {
    steps_.emplace_back([](RunObserver& o) { o.hand_calculation(); });
  }
  void backflash_begins() override {
    steps_.emplace_back([](RunObserver& o) { o.backflash_begins(); });
  }
  void footing_value(Single r) override {
    steps_.emplace_back([=](RunObserver& o) { o.footing_value(r); });
  }
  void tower_wave(const TowerWave& w) override {
    steps_.emplace_back([=](RunObserver& o) { o.tower_wave(w); });
  }
  void critical_currents(const TowerVoltages& v, const SurgeQuantities& q,
                         const FlashoverVoltages& f) override {
    steps_.emplace_back([=](RunObserver& o) { o.critical_currents(v, q, f); });
  }
  void average_critical_currents(const PowerFrequencyScan& s, const PhaseValues& a) override {
    steps_.emplace_back([=](RunObserver& o) { o.average_critical_currents(s, a); });
  }
  void final_results_begins() override {
    steps_.emplace_back([](RunObserver& o) { o.final_results_begins(); });
  }
  void final_results(const FinalFigures& f) override {
    steps_.emplace_back([=](RunObserver& o) { o.final_results(f); });
  }

 private:
  std::vector<std::function<void(RunObserver&)>> steps_;
};

// The results file's text in memory.
void results_file_formatted(benchmark::State& state, const LineData& line) {
  const RecordedRun run(line);
  size_t bytes = 0;
  for (auto _ : state) {
    StringChannel text;
    ResultsFileWriter writer(text, build_1_7());
    run.replay(writer);
    bytes = text.text().size();
    benchmark::DoNotOptimize(text.text().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK_CAPTURE(results_file_formatted, base_case, testing::base_case_with_sags(build_1_7()));
BENCHMARK_CAPTURE(results_file_formatted, twelve_phases_two_shield_wires,
                  testing::twelve_phase_line(build_1_7()));

// The same text written field by field into a stdio stream on the null device.
void results_file_through_stdio(benchmark::State& state, const LineData& line) {
  const RecordedRun run(line);
  TextFileChannel file("/dev/null", TextFileChannel::Mode::create, 1, 1);
  for (auto _ : state) {
    ResultsFileWriter writer(file, build_1_7());
    run.replay(writer);
    file.flush();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(results_file_through_stdio, base_case, testing::base_case_with_sags(build_1_7()));

// A scratch folder of the temporary folder, empty at the start and removed
// at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void empty() {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }

 private:
  fs::path path_;
};

// One line computed and its results file put in place under a new name, on
// one thread.
void BM_LineWithResultsFile(benchmark::State& state) {
  const LineData line = testing::base_case_with_sags(build_1_7());
  ScratchFolder folder("taven-bench-line-results");
  int n = 0;
  for (auto _ : state) {
    const study::StudyRow row =
        study::study_line("L", line, {}, folder.path() / ("L" + std::to_string(n++) + ".res"));
    if (!row.ok) state.SkipWithError(row.error.c_str());
    if (n % 20000 == 0) {
      state.PauseTiming();
      folder.empty();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineWithResultsFile);

// What is left to the kernel: `files` complete files of 14 KB put in place
// under new names in one empty folder by `threads` threads (0: every core),
// with no calculation or formatting: the way taven-study puts its results
// files (way 1, write_file_expecting_new_name) and the way a save replaces
// its file (way 0, replace_file, which looks the name up first).
void BM_NewFilesIntoOneFolder(benchmark::State& state) {
  const auto files = static_cast<int>(state.range(0));
  const unsigned threads =
      state.range(1) == 0 ? usable_cpus() : static_cast<unsigned>(state.range(1));
  const auto save = state.range(2) == 1 ? &write_file_expecting_new_name : &replace_file;
  const std::string text(14000, 'x');
  const ReplaceSteps steps{1, 2, 3, 4};
  ScratchFolder folder("taven-bench-new-files");
  for (auto _ : state) {
    state.PauseTiming();
    folder.empty();
    state.ResumeTiming();
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (int n = next++; n < files; n = next++)
          save(folder.path() / ("R" + std::to_string(n) + ".res"), text, steps,
               Durability::unsynced);
      });
    }
    for (auto& worker : workers) worker.join();
  }
  state.SetItemsProcessed(state.iterations() * files);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_NewFilesIntoOneFolder)
    ->ArgNames({"files", "threads", "way"})
    ->ArgsProduct({{100000}, {1, 4, 8, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace taven
