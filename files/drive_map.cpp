/*
 * Turns a drive letter and a typed name into a path on the host. host_path checks the form, has
 * split_name cut the name into parts and drive_directory pick the starting folder, then walks down
 * part by part, looking each one up in the folder resolved so far. The disk is only read, and a
 * malformed name raises its error before any look-up.
 */
#include "files/drive_map.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/run_time_error.h"

namespace taven {

namespace fs = std::filesystem;

namespace {

// Changes only A to Z, whatever the locale, so other letters must match byte for byte.
char lower_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

bool is_directory_entry(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The link itself is examined, not its target, so a dangling link counts as existing. A status
// that cannot be read counts as no entry.
bool entry_exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of `folder` named like `name` without regard to letter case, of
// the wanted kind; the first in name order when several match.
std::optional<std::string> match_ignoring_case(const fs::path& folder, std::string_view name,
                                               bool want_directory) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> matches;
  for (const fs::directory_entry& entry : it) {
    const std::string entry_name = entry.path().filename().string();
    if (!same_ignoring_case(entry_name, name)) continue;
    if (is_directory_entry(entry.path()) != want_directory) continue;
    matches.push_back(entry_name);
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified, so taking the smallest name makes the choice repeatable: for
  // base.dat, BASE.DAT wins over Base.dat because 'A' sorts before 'a'.
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> split_name(std::string_view name, int name_step) {
  std::vector<std::string> parts;
  size_t start = 0;
  // A leading separator names the drive's own folder.
  while (start < name.size() && (name[start] == '\\' || name[start] == '/')) ++start;
  std::string part;
  for (size_t i = start; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '\\' || c == '/') {
      if (part.empty()) raise_error(name_step, error_code::bad_file_name);
      parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  // Catches both an empty name and one ending in a separator; the check in the loop catches a
  // doubled separator inside the name.
  if (part.empty()) raise_error(name_step, error_code::bad_file_name);
  parts.push_back(std::move(part));
  return parts;
}

}  // namespace

fs::path drive_directory(const fs::path& start_directory, char drive) {
  const char upper = drive >= 'a' && drive <= 'z' ? static_cast<char>(drive - 'a' + 'A') : drive;
  for (const char letter : {upper, lower_ascii(upper)}) {
    fs::path folder = start_directory / std::string(1, letter);
    if (is_directory_entry(folder)) return folder;
  }
  return start_directory;
}

fs::path host_path(const fs::path& start_directory, std::string_view dos_path, int name_step) {
  if (dos_path.size() < 2 || dos_path[1] != ':') raise_error(name_step, error_code::bad_file_name);
  const std::string_view name = dos_path.substr(2);
  if (name.find(':') != std::string_view::npos) raise_error(name_step, error_code::bad_file_name);
  const std::vector<std::string> parts = split_name(name, name_step);

  fs::path path = drive_directory(start_directory, dos_path[0]);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool is_file_name = i + 1 == parts.size();
    if (part == "." || part == ".." || entry_exists(path / part)) {
      path /= part;
      continue;
    }
    // With a folder LINES on the drive, lines\new.dat becomes LINES/new.dat. A folder that is not
    // found stays as typed, and the names below it then find no match either.
    const std::optional<std::string> match = match_ignoring_case(path, part, !is_file_name);
    path /= match ? *match : part;
  }
  return path;
}

}  // namespace taven
