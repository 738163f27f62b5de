#include "program/recovery_file.h"

#include <string>
#include <vector>

#include "core/run_time_error.h"
#include "files/drive_map.h"
#include "files/line_data_file.h"
#include "files/steps.h"

namespace taven {

const LineData& line_in_user_units(const ProgramState& state) {
  return state.line_in_user_units ? *state.line_in_user_units : state.line;
}

bool has_unsaved_data(const ProgramState& state) {
  // Compared as files hold them: table slots beyond the counts are in no file.
  const std::string current = line_data_file_text(line_in_user_units(state));
  if (state.stored_line) return current != line_data_file_text(*state.stored_line);
  LineData base_case;
  load_base_case(base_case, state.build.base_case_name);
  return current != line_data_file_text(LineData{}) && current != line_data_file_text(base_case);
}

RecoveryOutcome save_recovery_file(const ProgramState& state) {
  RecoveryOutcome outcome;
  if (!has_unsaved_data(state)) return outcome;
  outcome.needed = true;
  const LineData& line = line_in_user_units(state);
  std::vector<std::filesystem::path> places;
  if (!state.data_drive.empty()) {
    try {
      places.push_back(host_path(state.start_directory, state.data_drive + ":" + RECOVERY_FILE_NAME,
                                 files_step::save_file_name));
    } catch (const RunTimeError&) {
    }
  }
  const std::filesystem::path in_start_folder = state.start_directory / RECOVERY_FILE_NAME;
  if (places.empty() || places.front() != in_start_folder) places.push_back(in_start_folder);
  for (const std::filesystem::path& place : places) {
    try {
      write_line_data_file(place, line);
      outcome.saved = true;
      outcome.in_start_folder_instead = place != places.front();
      return outcome;
    } catch (const RunTimeError& error) {
      outcome.error_code = error.code();
    }
  }
  return outcome;
}

std::string recovery_message(const RecoveryOutcome& outcome) {
  if (!outcome.needed) return "";
  if (outcome.saved) {
    return std::string("Your data were saved in ") + RECOVERY_FILE_NAME +
           (outcome.in_start_folder_instead ? " in the start folder" : "");
  }
  return std::string("Your data could NOT be saved in ") + RECOVERY_FILE_NAME + " (ERROR CODE " +
         std::to_string(outcome.error_code) + ")";
}

}  // namespace taven
