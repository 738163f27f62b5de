/*
 * Reads a folder, sorts its visible entries and lays them out in cells across the screen, followed
 * by the free space. The reading helpers raise their errors at the step the caller passes, so each
 * failure is reported under the operation that met it.
 */
#include "program/file_dialogs/directory_list.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <system_error>

#include "core/run_time_error.h"
#include "files/steps.h"
#include "text/basic_print.h"

namespace taven {

namespace fs = std::filesystem;

namespace {

constexpr size_t CELL_WIDTH = 18;
constexpr size_t MARK_WIDTH = 6;

// `dot` is set even when the answer is no; npos with a yes means a name without an extension.
bool fits_8_3(const std::string& name, size_t& dot) {
  dot = name.find('.');
  if (dot == std::string::npos) return !name.empty() && name.size() <= 8;
  if (name.find('.', dot + 1) != std::string::npos) return false;
  const size_t extension = name.size() - dot - 1;
  return dot >= 1 && dot <= 8 && extension >= 1 && extension <= 3;
}

std::string printable(std::string text) {
  for (char& c : text) {
    // Replaced byte by byte, so the length stays the same; a UTF-8 character of two bytes shows as
    // two question marks.
    if (c < 32 || c > 126) c = '?';
  }
  return text;
}

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<DirectoryEntry> drive_entries(const fs::path& folder, int step) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) raise_error(step, error_code::disk_not_ready);
  std::vector<DirectoryEntry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) raise_error(step, error_code::disk_not_ready);
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kind_ec;
    // An entry whose kind cannot be read counts as a file, and the list goes on.
    entries.push_back({name, it->is_directory(kind_ec)});
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops as if the
  // folder were finished; only this check tells the two apart.
  if (ec) raise_error(step, error_code::disk_not_ready);
  if (entries.empty()) raise_error(step, error_code::file_not_found);
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return entries;
}

Single free_bytes(const fs::path& folder, int step) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) raise_error(step, error_code::disk_not_ready);
  // Both factors are widened before the product, so it is not formed in the integer types of the
  // system call.
  return static_cast<Single>(static_cast<Extended>(info.f_bavail) *
                             static_cast<Extended>(info.f_frsize));
}

std::string directory_cell(const DirectoryEntry& entry) {
  const std::string name = printable(entry.name);
  const std::string mark = entry.is_directory ? "<DIR> " : std::string(MARK_WIDTH, ' ');
  size_t dot = 0;
  if (fits_8_3(name, dot)) {
    if (dot == std::string::npos) return padded(name, 8) + "    " + mark;
    return padded(name.substr(0, dot), 8) + padded(name.substr(dot), 4) + mark;
  }
  // The name and the mark, in as few whole cells as hold them both.
  const size_t cells = (name.size() + MARK_WIDTH + CELL_WIDTH - 1) / CELL_WIDTH;
  // A 12-character name fills one cell with its mark (12 + 6 = 18); one of 13 takes two, padded to
  // 30 before the mark.
  return padded(name, cells * CELL_WIDTH - MARK_WIDTH) + mark;
}

void show_directory_list(ProgramState& state, const fs::path& folder) {
  const std::vector<DirectoryEntry> entries = drive_entries(folder, files_step::list_drive);
  const Single free = free_bytes(folder, files_step::drive_free_space);
  Console& con = state.console;
  con.new_line();
  for (const DirectoryEntry& entry : entries) {
    const std::string cell = directory_cell(entry);
    const int last_column = con.cursor_col() + static_cast<int>(cell.size()) - 1;
    // Four single cells end at column 72; a fifth would end at 90 and starts a new row. At column
    // 1 a cell is written whatever its width, since a new row would gain nothing.
    if (con.cursor_col() > 1 && last_column >= SCREEN_COLS) con.new_line();
    con.write(cell);
  }
  con.new_line();
  Print(state.screen_out).number(free).text("Bytes free").end_line();
}

}  // namespace taven
