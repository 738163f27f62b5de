#include "study/lines/line_study.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "calculation/results/line_rates.h"
#include "calculation/results/results_file_writer.h"
#include "calculation/results/steps.h"
#include "core/error_words.h"
#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/item_reader.h"
#include "files/line_data_file.h"
#include "files/steps.h"
#include "files/text_file_channel.h"
#include "study/lines/line_warnings.h"
#include "study/lines/step_words.h"
#include "study/output/study_message.h"
#include "text/output_channel.h"

namespace taven::study {

LineData read_study_file(const std::filesystem::path& path) {
  return read_line_data_only(path);
}

std::string run_time_error_text(const RunTimeError& error) {
  if (const auto* not_line_data = dynamic_cast<const NotLineDataFile*>(&error))
    return not_line_data->words();
  return "ERROR IN LINE " + std::to_string(error.step()) + "  ERROR CODE " +
         std::to_string(error.code()) + ": " + error_in_words(error.step(), error.code());
}

std::string describe_error(const std::string& file_label, const RunTimeError& error) {
  return file_label + ": " + run_time_error_text(error);
}

std::string describe_read_failure(const std::string& file, const RunTimeError& error) {
  if (file.find('\0') != std::string::npos)
    return named_excerpt(file) + ": the name holds a NUL byte, which no file name can hold";
  const std::optional<NotLineDataPath> why = path_not_line_data_file(AT_FDCWD, file.c_str());
  return why ? named_excerpt(file) + ": " + why->words : describe_error(file, error);
}

std::optional<LineData> read_study_line(const std::string& file, std::string& error) {
  try {
    return read_study_file(file);
  } catch (const RunTimeError& e) {
    error = describe_read_failure(file, e);
  } catch (const std::exception& e) {
    error = file + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<LineData> read_line_for_row(const std::string& file, StudyRow& failure) {
  std::string error;
  std::optional<LineData> line = read_study_line(file, error);
  if (!line) {
    failure = StudyRow{};
    failure.file = file;
    failure.error = error;
  }
  return line;
}

std::optional<LineData> read_question_line(const std::string& file) {
  std::string error;
  std::optional<LineData> line = read_study_line(file, error);
  if (!line) report_message(error);
  return line;
}

// The file is opened directly; only one that fails is looked at again.
EntryRead read_line_entry(const LineFileEntry& entry) {
  EntryRead read;
  try {
    read.line = read_line_data_only(entry.folder, entry.name());
  } catch (const RunTimeError& e) {
    read.line.reset();
    const std::optional<NotLineDataPath> why = path_not_line_data_file(entry.folder, entry.name());
    if (entry.listed && why && why->folder) {
      read.folder = true;
    } else {
      read.error =
          why ? named_excerpt(entry.path) + ": " + why->words : describe_error(entry.path, e);
    }
  } catch (const std::exception& e) {
    read.line.reset();
    read.error = entry.path + ": " + e.what();
  }
  return read;
}

StudyOptions study_options_for(const std::string& build, const std::optional<double>& beta) {
  StudyOptions options;
  options.build = build == "1.6" ? &build_1_6() : &build_1_7();
  if (beta) options.beta = static_cast<Single>(*beta);
  return options;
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

LineData in_metric_units(const LineData& line) {
  LineData metric = line;
  if (metric.unit_system != METRIC_UNITS) to_metric_units(metric);
  return metric;
}

// The run's sequence writing the results file as the interactive run writes
// it, without a console: the BETA guess accepted, or the given BETA used.
// The file's text is made in one buffer per thread and written at once; the
// file appears under its name only when it is complete; after a calculation
// fault, with what the run wrote until then, as the interactive run leaves
// it. A kill leaves no partial file of the name.
RunFigures write_results_file(const LineData& line, const StudyOptions& options,
                              const std::filesystem::path& results_file) {
  const ReplaceSteps steps{files_step::create_results_file, files_step::write_results_file,
                           results_step::close_results_file, files_step::replace_results_file};
  thread_local StringChannel text;
  text.clear();
  RunFigures rates;
  try {
    ResultsFileWriter writer(text, *options.build, options.beta.value_or(0));
    rates = run_line_sequence(in_metric_units(line), options.build->formulas, writer);
  } catch (const RunTimeError&) {
    try {
      write_file_expecting_new_name(results_file, text.text(), steps, Durability::unsynced);
    } catch (const RunTimeError& file_error) {
      // A name refused at the create step is reported in place of the
      // calculation's fault: nothing could be written under it. A file that
      // cannot be written is not put in place, and the calculation's own
      // fault is the one reported.
      if (file_error.step() == files_step::create_results_file) throw;
    }
    throw;
  }
  write_file_expecting_new_name(results_file, text.text(), steps, Durability::unsynced);
  return rates;
}

}  // namespace

RunFigures study_line_rates(const LineData& line, const StudyOptions& options) {
  return compute_line_rates(in_metric_units(line), options.beta.value_or(0),
                            options.build->formulas);
}

StudyRow computed_row(const std::string& file_label, const LineData& line,
                      const RunFigures& rates) {
  StudyRow row;
  row.file = file_label;
  row.line_name = line.line_name;
  row.unshielded = rates.unshielded;
  copy_figures(rates.final, row);
  row.ok = true;
  row.warnings = line_warnings(line, rates.beta);
  return row;
}

StudyRow study_line(const std::string& file_label, const LineData& line,
                    const StudyOptions& options,
                    const std::optional<std::filesystem::path>& results_file) {
  try {
    const RunFigures rates = results_file ? write_results_file(line, options, *results_file)
                                          : study_line_rates(line, options);
    return computed_row(file_label, line, rates);
  } catch (const RunTimeError& e) {
    return fault_row(file_label, line, e, options);
  }
}

StudyRow fault_row(const std::string& file_label, const LineData& line, const RunTimeError& error,
                   const StudyOptions& options) {
  StudyRow row;
  row.file = file_label;
  row.line_name = line.line_name;
  row.unshielded = line.shield_wire_count == 0;
  row.error = describe_error(file_label, error);
  // The BETA of a run that failed is known only when it was given.
  std::optional<Single> beta;
  if (options.beta && *options.beta != 0) beta = options.beta;
  row.warnings = line_warnings(line, beta);
  return row;
}

void name_values_in_error(StudyRow& row, const std::string& values) {
  if (row.ok || values.empty()) return;
  const std::string prefix = row.file + ": ";
  if (row.error.rfind(prefix, 0) == 0) {
    row.error.insert(row.file.size(), " (" + values + ")");
  } else {
    row.error = "(" + values + ") " + row.error;
  }
}

ResultsText study_results_text(const LineData& line, const StudyOptions& options) {
  StringChannel file;
  ResultsText results;
  try {
    ResultsFileWriter writer(file, *options.build, options.beta.value_or(0));
    run_line_sequence(in_metric_units(line), options.build->formulas, writer);
  } catch (const RunTimeError& error) {
    results.fault = error;
  }
  results.text = file.text();
  return results;
}

}  // namespace taven::study
