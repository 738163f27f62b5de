/*
 * Gathers input paths into one packed string, with the end offset of each path kept beside it, and
 * derives results names from them. A folder is expanded into its matching files in a fixed order,
 * while other paths are taken as given. The clash search then works on the finished list, sorting
 * hashes so that only files with equal hashes have their names compared.
 */
#include "study/line_file_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <system_error>

namespace taven::study {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// By name without regard to case; names equal but for case by their bytes,
// so the order is the same on every machine.
bool name_before(const std::string& a, const std::string& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) == lower(y); });
  // One name is a prefix of the other, case aside, so the shorter goes first. At equal length
  // bytes decide: A.dat comes before a.dat.
  if (ia == a.end() || ib == b.end()) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  }
  return lower(*ia) < lower(*ib);
}

}  // namespace

bool is_line_data_file_name(std::string_view name) {
  // A bare extension such as .dat is refused, as are other names starting with a dot.
  if (name.size() <= 4 || name.front() == '.') return false;
  const std::string_view extension = name.substr(name.size() - 4);
  return extension[0] == '.' && lower(extension[1]) == 'd' && lower(extension[2]) == 'a' &&
         lower(extension[3]) == 't';
}

std::string_view LineFileList::operator[](size_t n) const {
  // With a.dat and bc.dat stored, ends_ is 5, 11, so entry 1 starts at 5 and has 6 characters. The
  // view points into names_, so adding a file can invalidate it.
  const size_t begin = n == 0 ? 0 : ends_[n - 1];
  return std::string_view(names_).substr(begin, ends_[n] - begin);
}

void LineFileList::add_file(std::string_view path) {
  names_.append(path);
  ends_.push_back(names_.size());
}

std::optional<std::string> LineFileList::add_path(std::string_view path) {
  std::error_code ec;
  const fs::path folder(path);
  // A path that does not exist also lands here and is listed as a file, with no error.
  if (!fs::is_directory(folder, ec)) {
    add_file(path);
    return std::nullopt;
  }
  std::vector<std::string> names;
  fs::directory_iterator entries(folder, ec);
  for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
    const std::string name = entries->path().filename().string();
    // A separate error code keeps a failed look-up of one entry from ending the listing; such an
    // entry is kept.
    std::error_code type_ec;
    if (is_line_data_file_name(name) && !entries->is_directory(type_ec)) names.push_back(name);
  }
  // Names are added only after the whole listing succeeds, so a folder that fails partway
  // contributes none.
  if (ec) return std::string(path) + ": cannot read the folder (" + ec.message() + ")";
  std::sort(names.begin(), names.end(), name_before);
  for (const auto& name : names) add_file((folder / name).string());
  return std::nullopt;
}

std::optional<std::string> LineFileList::add_paths_from(std::istream& list) {
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Paths added before the failing one stay in the list.
    if (auto error = add_path(line)) return error;
  }
  return std::nullopt;
}

std::string results_name(std::string_view file, std::string_view suffix) {
  // The folder is dropped: in/A.DAT with suffix -x gives A-x.res, so files of different folders
  // can share a name.
  return fs::path(file).stem().string() + std::string(suffix) + ".res";
}

std::optional<ResultsNameClash> find_results_name_clash(const LineFileList& files) {
  // By the hash of the results name, then input order: files that would
  // write the same name are neighbours.
  struct Entry {
    size_t hash;
    size_t index;
  };
  std::vector<Entry> entries(files.size());
  for (size_t n = 0; n < files.size(); ++n)
    entries[n] = {std::hash<std::string>{}(results_name(files[n], "")), n};
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
  });
  std::optional<ResultsNameClash> first;
  for (size_t g = 0; g < entries.size();) {
    size_t end = g;
    while (end < entries.size() && entries[end].hash == entries[g].hash) ++end;
    // Within a group, the first file of each name; the first later file of
    // that name that differs from it clashes.
    for (size_t a = g; a < end; ++a) {
      const std::string name = results_name(files[entries[a].index], "");
      for (size_t b = a + 1; b < end; ++b) {
        const size_t later = entries[b].index;
        // Indexes rise within a group, so no later entry can beat the clash already found. For
        // x/A.DAT, x/B.DAT, y/A.DAT the result is files 0 and 2.
        if (first && later >= first->later) break;
        // The same path listed twice is not a clash, and the names are compared because different
        // names can share a hash.
        if (files[later] != files[entries[a].index] && results_name(files[later], "") == name) {
          first = ResultsNameClash{entries[a].index, later, name};
          break;
        }
      }
    }
    g = end;
  }
  return first;
}

}  // namespace taven::study
