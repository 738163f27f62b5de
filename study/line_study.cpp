#include "study/line_study.h"

#include "files/atomic_file.h"
#include "files/line_data_file.h"
#include "files/steps.h"
#include "results/calculation_run.h"
#include "results/line_rates.h"
#include "results/steps.h"
#include "shell/console.h"
#include "shell/number_format.h"
#include "shell/program_state.h"
#include "shell/run_time_error.h"
#include "shell/script_device.h"

namespace taven::study {

LineData read_study_file(const std::filesystem::path& path) {
  LineData line;
  read_line_data_file(path, line);
  return line;
}

std::string describe_error(const std::string& file_label, const RunTimeError& error) {
  return file_label + ": ERROR IN LINE " + std::to_string(error.step()) + "  ERROR CODE " +
         std::to_string(error.code());
}

namespace {

void copy_figures(const FinalFigures& figures, StudyRow& row) {
  row.backflash_km = figures.backflash_km;
  row.backflash_mi = figures.backflash_mi;
  row.shielding_km = figures.shielding_km;
  row.shielding_mi = figures.shielding_mi;
  row.total_km = figures.total_km;
  row.total_mi = figures.total_mi;
}

// The interactive stages on a scripted console: Enter at every question and
// key wait (the BETA guess accepted), or the given BETA typed at its prompt,
// with the results file open as the data storage dialog opens it.
FinalFigures run_interactive_stages(const LineData& line, const StudyOptions& options,
                                    const std::filesystem::path& results_file) {
  std::string keys;
  if (options.beta) {
    std::string typed = free_format(*options.beta);
    typed.erase(0, typed.find_first_not_of(' '));
    keys = typed + "\r";
  }
  ScriptDevice device(keys);
  device.set_endless_enter(true);
  Console console(device);
  ProgramState state(console, *options.build, results_file.parent_path());
  state.line = line;
  // The file appears under its name only when it is complete; after a
  // calculation fault, with what the run wrote until then, as the
  // interactive run leaves it. A kill leaves no partial file of the name.
  AtomicOutput output(results_file,
                      {files_step::CREATE_RESULTS_FILE, files_step::WRITE_RESULTS_FILE,
                       results_step::close_results_file, files_step::REPLACE_RESULTS_FILE});
  state.results_file =
      std::make_unique<TextFileChannel>(output.open_stream(), files_step::WRITE_RESULTS_FILE);
  state.output_to_file = 1;
  try {
    const FinalFigures figures = run_calculation_stages(state);
    output.commit();
    return figures;
  } catch (const RunTimeError& error) {
    // A file that could not be written is not put in place at all.
    bool file_failed = error.step() == files_step::WRITE_RESULTS_FILE ||
                       error.step() == files_step::REPLACE_RESULTS_FILE ||
                       error.step() == results_step::close_results_file;
    try {
      if (state.results_file) state.results_file->flush();  // what was written reaches the file
    } catch (const RunTimeError&) {
      file_failed = true;
    }
    state.results_file.reset();
    try {
      if (!file_failed) output.commit();
    } catch (const RunTimeError&) {
      // The calculation's own fault is the one reported.
    }
    throw;
  }
}

}  // namespace

StudyRow study_line(const std::string& file_label, const LineData& line,
                    const StudyOptions& options,
                    const std::optional<std::filesystem::path>& results_file) {
  StudyRow row;
  row.file = file_label;
  row.line_name = line.line_name;
  row.unshielded = line.shield_wire_count == 0;
  try {
    if (results_file) {
      copy_figures(run_interactive_stages(line, options, *results_file), row);
    } else {
      LineData metric = line;
      if (metric.unit_system != 2) to_metric_units(metric);
      const LineRates rates = compute_line_rates(metric, options.beta.value_or(0), *options.build);
      row.unshielded = rates.unshielded;
      copy_figures(rates.final, row);
    }
    row.ok = true;
  } catch (const RunTimeError& e) {
    row.error = describe_error(file_label, e);
  }
  return row;
}

}  // namespace taven::study
