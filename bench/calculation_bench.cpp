// One whole calculation (shielding, backflash, final figures) of the base
// case and of a 12-phase line with two shield wires: the console-free
// figures, and the interactive stages on a scripted console with the results
// file sent to the null device.
#include <benchmark/benchmark.h>

#include <memory>

#include "results/calculation_run.h"
#include "results/line_rates.h"
#include "shell/console.h"
#include "shell/output_channel.h"
#include "shell/program_state.h"
#include "shell/script_device.h"

namespace taven {
namespace {

LineData base_case() {
  LineData line;
  load_base_case(line, build_1_7().base_case_name);
  line.conductor_sag = 6.3f;
  line.shield_wire_sag = 4.05f;
  return line;
}

// Two circuits of six 345 kV phases on two levels under two shield wires.
LineData twelve_phase_line() {
  LineData line = base_case();
  line.phase_count = 12;
  const Single xs[] = {-12, -8, -4, 4, 8, 12};
  for (int i = 1; i <= 12; ++i) {
    line.phase_x[i] = xs[(i - 1) % 6];
    line.phase_height[i] = i <= 6 ? 36.0f : 28.0f;
    line.insulation_length[i] = 2.5f;
    line.phase_voltage[i] = 345;
    line.phase_angle[i] = static_cast<Single>(120 * ((i - 1) % 3));
    line.phase_kind[i] = "AC";
  }
  line.sw_x[1] = -6;
  line.sw_x[2] = 6;
  line.sw_height[1] = 44;
  line.sw_height[2] = 44;
  line.exposed_phase[2] = 6;
  line.tower_height = 44;
  return line;
}

void line_rates(benchmark::State& state, const LineData& line) {
  for (auto _ : state) {
    const LineRates rates = compute_line_rates(line, 0, build_1_7());
    benchmark::DoNotOptimize(rates.final.total_km);
  }
}

void interactive_stages(benchmark::State& state, const LineData& line) {
  ScriptDevice device;
  device.set_endless_enter(true);
  Console console(device);
  ProgramState program(console, build_1_7(), ".");
  for (auto _ : state) {
    program.line = line;
    program.beta = 0;
    program.results_file =
        std::make_unique<TextFileChannel>("/dev/null", TextFileChannel::Mode::create, 1, 1);
    program.output_to_file = 1;
    const FinalFigures figures = run_calculation_stages(program);
    benchmark::DoNotOptimize(figures.total_km);
  }
}

BENCHMARK_CAPTURE(line_rates, base_case, base_case());
BENCHMARK_CAPTURE(line_rates, twelve_phases_two_shield_wires, twelve_phase_line());
BENCHMARK_CAPTURE(interactive_stages, base_case, base_case());
BENCHMARK_CAPTURE(interactive_stages, twelve_phases_two_shield_wires, twelve_phase_line());

}  // namespace
}  // namespace taven
