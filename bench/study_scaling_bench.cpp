// taven-study over many files on 1, 4, 8 and every core, as a user runs it:
// the taven-study beside this program, CSV to the null device, timed as a
// whole process, with its peak memory. The input set is 100,000 line data
// files, 500 copies of each of 200 distinct lines (the first 200 sample
// lines of the corpus fixtures, tests/golden/corpus/lines/S*.DAT), written
// once into a scratch folder of the temporary folder with a list of their
// paths in name order. Three rows:
//   StudyScalingFolder   taven-study run --jobs N -f csv FOLDER
//   StudyScalingList     taven-study run --jobs N -f csv --files-from LIST
//   StudyScalingResults  taven-study run --jobs N -f csv --results DIR FOLDER
//                        (DIR emptied before each run, outside the timing)
// jobs:0 is every core this process may use. StudyListingFolder and
// StudyListingList time the serial start of the first two: the folder
// listed and sorted, the list read. One figure, for example:
//   taven_bench --benchmark_filter='StudyScalingList/jobs:8/'
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "parallel/ordered_parallel_map.h"
#include "study/lines/line_file_list.h"

namespace {

namespace fs = std::filesystem;

constexpr int FILES = 100000;
constexpr size_t DISTINCT_LINES = 200;

struct InputSet {
  fs::path folder;
  fs::path list;
  fs::path results;
  bool ready = false;
};

// Written once; a marker file says the set is complete.
const InputSet& input_set() {
  static const InputSet set = [] {
    InputSet made;
    const fs::path scratch = fs::temp_directory_path() / "taven-study-scaling";
    made.folder = scratch / "lines";
    made.list = scratch / "list.txt";
    made.results = scratch / "results";
    const fs::path complete = scratch / "complete";
    if (fs::exists(complete)) {
      made.ready = true;
      return made;
    }
    std::vector<fs::path> samples;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TAVEN_GOLDEN_DIR) / "corpus" / "lines"))
      if (entry.path().filename().string().rfind('S', 0) == 0) samples.push_back(entry.path());
    std::sort(samples.begin(), samples.end());
    if (samples.size() < DISTINCT_LINES) return made;
    samples.resize(DISTINCT_LINES);
    fs::remove_all(scratch);
    fs::create_directories(made.folder);
    std::ofstream list(made.list);
    for (int n = 0; n < FILES; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "L%06d.DAT", n);
      fs::copy_file(samples[static_cast<size_t>(n) % DISTINCT_LINES], made.folder / name);
      list << (made.folder / name).string() << '\n';
    }
    list.close();
    std::ofstream(complete) << "";
    made.ready = static_cast<bool>(list);
    return made;
  }();
  return set;
}

struct ProcessRun {
  double seconds = 0;
  double peak_mb = 0;
  bool ok = false;
};

// The taven-study beside this program with the arguments, its standard
// output and standard error to the null device.
ProcessRun run_study(std::vector<std::string> args) {
  ProcessRun run;
  const fs::path study = fs::read_symlink("/proc/self/exe").parent_path() / "taven-study";
  args.insert(args.begin(), study.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in kB
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

enum class Input { folder, list, results };

void study_scaling(benchmark::State& state, Input input) {
  const InputSet& set = input_set();
  if (!set.ready) {
    state.SkipWithError("the input set could not be made");
    return;
  }
  const unsigned jobs =
      state.range(0) == 0 ? taven::usable_cpus() : static_cast<unsigned>(state.range(0));
  std::vector<std::string> args = {"run", "--jobs", std::to_string(jobs), "--format", "csv"};
  if (input == Input::list) {
    args.insert(args.end(), {"--files-from", set.list.string()});
  } else {
    if (input == Input::results) args.insert(args.end(), {"--results", set.results.string()});
    args.push_back(set.folder.string());
  }
  double peak_mb = 0;
  for (auto _ : state) {
    if (input == Input::results) {
      fs::remove_all(set.results);
      fs::create_directories(set.results);
    }
    const ProcessRun run = run_study(args);
    if (!run.ok) {
      state.SkipWithError("taven-study failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak_mb = std::max(peak_mb, run.peak_mb);
  }
  state.SetItemsProcessed(state.iterations() * FILES);
  state.counters["threads"] = jobs;
  state.counters["peak_MB"] = peak_mb;
  if (input == Input::results) fs::remove_all(set.results);
}

void StudyScalingFolder(benchmark::State& state) {
  study_scaling(state, Input::folder);
}
void StudyScalingList(benchmark::State& state) {
  study_scaling(state, Input::list);
}
void StudyScalingResults(benchmark::State& state) {
  study_scaling(state, Input::results);
}

void jobs_arguments(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"jobs"})
      ->Arg(1)
      ->Arg(4)
      ->Arg(8)
      ->Arg(0)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
}
// The serial start of a run: the 100,000 files of the folder listed and
// sorted, and the list of their paths read, in this process.
void StudyListingFolder(benchmark::State& state) {
  const InputSet& set = input_set();
  for (auto _ : state) {
    taven::study::LineFileList files;
    if (files.add_path(set.folder.string())) state.SkipWithError("the folder cannot be read");
    benchmark::DoNotOptimize(files.size());
  }
  state.SetItemsProcessed(state.iterations() * FILES);
}
BENCHMARK(StudyListingFolder)->Unit(benchmark::kMillisecond);

void StudyListingList(benchmark::State& state) {
  const InputSet& set = input_set();
  for (auto _ : state) {
    taven::study::LineFileList files;
    std::ifstream list(set.list);
    if (files.add_paths_from(list, taven::study::LineFileList::PathSeparator::line_end,
                             taven::study::LineFileList::ListedPaths::opened_when_read))
      state.SkipWithError("the list cannot be read");
    benchmark::DoNotOptimize(files.size());
  }
  state.SetItemsProcessed(state.iterations() * FILES);
}
BENCHMARK(StudyListingList)->Unit(benchmark::kMillisecond);

BENCHMARK(StudyScalingFolder)->Apply(jobs_arguments);
BENCHMARK(StudyScalingList)->Apply(jobs_arguments);
BENCHMARK(StudyScalingResults)->Apply(jobs_arguments);

}  // namespace
