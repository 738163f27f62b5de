// Reading the measured footing of 100,000 towers (a CSV file of id, kind and
// ohms with a header, as a spreadsheet writes it) into the ten footing
// values: reading, sorting worst first and the rank rule, as
// `taven-study footing` does before it computes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "study/footing/footing_distribution.h"
#include "study/footing/measured_footings.h"

namespace {

using namespace taven;
using namespace taven::study;

constexpr int TOWERS = 100000;

std::filesystem::path measured_file() {
  const auto dir = std::filesystem::temp_directory_path() / "taven-footing-bench";
  std::filesystem::create_directories(dir);
  const auto path = dir / "towers.csv";
  std::ofstream out(path, std::ios::binary);
  out << "tower,structure,footing_ohm\r\n";
  std::mt19937 random(23);
  std::lognormal_distribution<double> ohms(std::log(45.0), 0.6);
  char value[32];
  for (int i = 1; i <= TOWERS; ++i) {
    std::snprintf(value, sizeof value, "%.1f", ohms(random));
    out << "T" << i << (i % 7 == 0 ? ",angle," : ",suspension,") << value << "\r\n";
  }
  return path;
}

void BM_ReadHundredThousandTowers(benchmark::State& state) {
  const std::string path = measured_file().string();
  const MeasuredColumns columns{"footing_ohm", "tower", false};
  for (auto _ : state) {
    MeasuredFile file(path);
    MeasuredFootings measured;
    std::string error;
    if (!read_measured_footings(file, path, columns, measured, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    std::vector<Single> highest_first;
    highest_first.reserve(measured.towers.size());
    for (const auto& tower : worst_first(std::move(measured.towers)))
      highest_first.push_back(tower.ohms);
    benchmark::DoNotOptimize(footing_distribution(highest_first));
  }
  state.SetItemsProcessed(state.iterations() * TOWERS);
}
BENCHMARK(BM_ReadHundredThousandTowers)->Unit(benchmark::kMillisecond);

}  // namespace
