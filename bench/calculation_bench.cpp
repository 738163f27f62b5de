// One whole calculation (shielding, backflash, final figures) of the base
// case and of a 12-phase line with two shield wires: the console-free
// figures, and the interactive stages on a scripted console with the results
// file sent to the null device or written to a file in the temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "calculation/results/line_rates.h"
#include "console/console.h"
#include "console/script_device.h"
#include "files/text_file_channel.h"
#include "program/calculation_stages/calculation_run.h"
#include "program/program_state.h"
#include "support/sample_lines.h"

namespace taven {
namespace {

void line_rates(benchmark::State& state, const LineData& line) {
  for (auto _ : state) {
    const RunFigures rates = compute_line_rates(line, 0, build_1_7().formulas);
    benchmark::DoNotOptimize(rates.final.total_km);
  }
}

void interactive_stages_to(benchmark::State& state, const LineData& line,
                           const std::filesystem::path& results_file) {
  ScriptDevice device;
  device.set_endless_enter(true);
  Console console(device);
  ProgramState program(console, build_1_7(), ".");
  for (auto _ : state) {
    program.line = line;
    program.beta = 0;
    program.results_file =
        std::make_unique<TextFileChannel>(results_file, TextFileChannel::Mode::create, 1, 1);
    program.writing_results_file = true;
    const FinalFigures figures = run_calculation_stages(program);
    benchmark::DoNotOptimize(figures.total_km);
  }
}

void interactive_stages(benchmark::State& state, const LineData& line) {
  interactive_stages_to(state, line, "/dev/null");
}

void interactive_stages_results_file(benchmark::State& state, const LineData& line) {
  const auto file = std::filesystem::temp_directory_path() / "taven-bench-results.res";
  interactive_stages_to(state, line, file);
  std::filesystem::remove(file);
}

BENCHMARK_CAPTURE(line_rates, base_case, testing::base_case_with_sags(build_1_7()));
BENCHMARK_CAPTURE(line_rates, twelve_phases_two_shield_wires,
                  testing::twelve_phase_line(build_1_7()));
BENCHMARK_CAPTURE(interactive_stages, base_case, testing::base_case_with_sags(build_1_7()));
BENCHMARK_CAPTURE(interactive_stages, twelve_phases_two_shield_wires,
                  testing::twelve_phase_line(build_1_7()));
BENCHMARK_CAPTURE(interactive_stages_results_file, base_case,
                  testing::base_case_with_sags(build_1_7()));

}  // namespace
}  // namespace taven
