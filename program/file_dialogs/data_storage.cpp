#include "program/file_dialogs/data_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "console/line_input.h"
#include "core/run_time_error.h"
#include "files/drive_map.h"
#include "files/file_errors.h"
#include "files/steps.h"
#include "files/text_file_channel.h"
#include "program/error_trap.h"
#include "program/file_dialogs/load_dialog.h"
#include "program/screen_frame.h"

namespace taven {

namespace {

constexpr const char* STORAGE_TITLE = " D A T A   S T O R A G E ";
constexpr const char* SAVE_DATA_QUESTION = "Do you want to SAVE this data to a DISK FILE? (Y/N)";
constexpr const char* SAVE_OUTPUT_QUESTION = "Do you want to SAVE output to a DISK FILE? (Y/N)";
constexpr const char* FILE_NAME_PROMPT = "Enter the DISK FILE NAME <filenm.ext>";
constexpr const char* DATA_NOT_SAVED = "DATA NOT SAVED";
constexpr const char* RESULTS_NOT_CREATED = "RESULTS FILE NOT CREATED";
constexpr const char* RESULTS_REPLACED_DATA =
    "DATA NOT SAVED: the results file replaced the line data file just written";

bool is_yes(const std::string& answer) {
  return answer == "Y" || answer == "y";
}

// One of the two questions, a text field whose default is "Y". Yes is
// exactly "Y" or "y", or Enter alone on the default; blanks typed over the
// default are an answer of their own, a no.
bool answered_yes(ProgramState& state, int row, const char* question) {
  const FieldAnswer answer = input_field(state, FieldRequest::text_field(row, 1, question, "Y"));
  state.storage_answer = answer.text;
  if (answer.kept && state.console.last_answer_typed()) state.storage_answer.clear();
  return is_yes(state.storage_answer);
}

void blank_row(Console& con, int row) {
  con.locate(row, 1);
  con.write(std::string(SCREEN_COLS, ' '));
  con.locate(row, 1);
}

// The file name at the cursor's row. Enter alone (an empty name) is answered
// with the beep and asked again on the same row: a file without a name
// cannot be created, and ending the program there would lose the unsaved
// line data. Esc answers the question no: nothing, and the name prompt and
// what was typed are taken away again.
std::optional<std::string> ask_file_name(ProgramState& state) {
  Console& con = state.console;
  const int row = con.cursor_row();
  while (true) {
    const std::optional<std::string> typed = read_typed_line(con, FILE_NAME_PROMPT, true);
    if (!typed) {
      for (int r = con.cursor_row() - 1; r >= row; --r) blank_row(con, r);
      state.storage_answer = "N";
      return std::nullopt;
    }
    std::string name = item_of_line(*typed);
    if (!name.empty()) return name;
    con.beep();
    blank_row(con, row);
  }
}

// The line data saved through the write dialog; after a failure the message,
// and the name again. After Esc nothing is saved; when the write dialog was
// shown, the data storage screen stands again for the second question.
// Returns the file saved.
std::optional<std::filesystem::path> save_with_retry(ProgramState& state) {
  std::optional<std::string> name = ask_file_name(state);
  while (name) {
    state.file_name = *name;
    state.storage_answer = "Y";
    try {
      return save_line_data(state);
    } catch (const RunTimeError& error) {
      recover_save_error(state, error, DATA_NOT_SAVED);
      name = ask_file_name(state);
    }
  }
  // The write dialog's screen says "Saving data to file": not so.
  if (state.screen_title != STORAGE_TITLE) {
    state.screen_title = STORAGE_TITLE;
    draw_screen_frame(state);
  }
  return std::nullopt;
}

// The results file has just replaced the line data file of this dialog: the
// data are in no file now, and the user is told so before the run.
void report_results_over_data(ProgramState& state) {
  state.stored_line.reset();
  Console& con = state.console;
  con.beep();
  con.write(RESULTS_REPLACED_DATA);
  con.new_line();
  con.new_line();
  con.write("Press any key to continue");
  con.wait_key();
}

// The results file opened; after a failure the message, and the name again
// on the same row. After Esc the run goes on without a results file.
void open_results_with_retry(ProgramState& state,
                             const std::optional<std::filesystem::path>& saved_data) {
  Console& con = state.console;
  const int prompt_row = con.cursor_row();
  std::optional<std::string> name = ask_file_name(state);
  while (name) {
    state.file_name = *name;
    state.storage_answer = "Y";
    state.writing_results_file = false;
    try {
      const std::filesystem::path results = open_results_file(state);
      std::error_code ec;
      if (saved_data && std::filesystem::equivalent(*saved_data, results, ec))
        report_results_over_data(state);
      return;
    } catch (const RunTimeError& error) {
      state.writing_results_file = false;
      recover_save_error(state, error, RESULTS_NOT_CREATED);
      blank_row(con, prompt_row);
      name = ask_file_name(state);
    }
  }
}

// The results file created, or an existing one emptied. Only an ordinary
// file is written: a FIFO, device or folder of the name is refused (opening
// does not wait, so a FIFO without a reader cannot hang the dialog).
std::FILE* create_results_stream(const std::filesystem::path& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    raise_error(files_step::create_results_file, error_code::permission_denied);
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) raise_error(files_step::create_results_file, file_error_code(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    raise_error(files_step::create_results_file, error_code::permission_denied);
  }
  errno = 0;
  std::FILE* stream = nullptr;
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0 ||
      (stream = ::fdopen(fd, "wb")) == nullptr) {
    const int failure = errno;
    ::close(fd);
    raise_error(files_step::create_results_file, file_error_code(failure));
  }
  return stream;
}

}  // namespace

std::filesystem::path open_results_file(ProgramState& state) {
  state.writing_results_file = true;
  state.full_path = state.data_drive + ":" + state.file_name;
  auto path = host_path(state.start_directory, state.full_path, files_step::results_file_name);
  // A folder of the typed name that does not exist is a path not found.
  std::error_code ec;
  if (!std::filesystem::is_directory(path.parent_path(), ec))
    raise_error(files_step::create_results_file, error_code::path_not_found);
  state.results_file = std::make_unique<TextFileChannel>(create_results_stream(path),
                                                         files_step::write_results_file);
  return path;
}

void run_data_storage(ProgramState& state) {
  state.screen_title = STORAGE_TITLE;
  draw_screen_frame(state);
  std::optional<std::filesystem::path> saved_data;
  if (answered_yes(state, 3, SAVE_DATA_QUESTION)) saved_data = save_with_retry(state);
  if (answered_yes(state, 6, SAVE_OUTPUT_QUESTION)) open_results_with_retry(state, saved_data);
}

}  // namespace taven
