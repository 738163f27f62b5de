// A calculation run on a scripted program: the line, an optional results
// file in the scratch directory, and the stages after the data storage
// dialog.
#pragma once

#include <memory>
#include <string>

#include "files/text_file_channel.h"
#include "program/calculation_stages/calculation_run.h"
#include "support/harness.h"
#include "support/sample_lines.h"

namespace taven::testing {

inline constexpr int TEST_FILE_STEP = 3999;

class CalculationRun {
 public:
  CalculationRun(const LineData& line, std::string keys, const BuildProfile& build,
                 bool results_file = true)
      : program(std::move(keys), build) {
    program.state.line = line;
    program.state.data_drive = "A";
    if (results_file) {
      program.state.results_file = std::make_unique<TextFileChannel>(
          results_path(), TextFileChannel::Mode::create, TEST_FILE_STEP, TEST_FILE_STEP);
      program.state.writing_results_file = true;
    }
  }

  // Runs the stages; false when the key script ran out first.
  bool run() {
    return program.run([this](ProgramState& s) { figures = run_calculation_stages(s); });
  }

  std::filesystem::path results_path() const { return program.scratch.path() / "RESULTS.OUT"; }
  std::string results() const { return read_file(results_path()); }

  ScriptedProgram program;
  FinalFigures figures;
};

}  // namespace taven::testing
