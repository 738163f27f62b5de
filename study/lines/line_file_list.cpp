#include "study/lines/line_file_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "study/output/study_message.h"

namespace taven::study {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A folder's files are opened relative to it while it is held; beyond this
// many folders, by their paths (the descriptors are for the files).
constexpr size_t MOST_HELD_FOLDERS = 256;

}  // namespace

bool is_line_data_file_name(std::string_view name) {
  if (name.size() <= 4 || name.front() == '.') return false;
  const std::string_view extension = name.substr(name.size() - 4);
  return extension[0] == '.' && lower(extension[1]) == 'd' && lower(extension[2]) == 'a' &&
         lower(extension[3]) == 't';
}

LineFileList::~LineFileList() {
  close_folders();
}

LineFileList::LineFileList(LineFileList&& other) noexcept
    : names_(std::move(other.names_)),
      spans_(std::move(other.spans_)),
      folders_(std::exchange(other.folders_, {})),
      held_folders_(std::exchange(other.held_folders_, 0)) {}

LineFileList& LineFileList::operator=(LineFileList&& other) noexcept {
  if (this != &other) {
    close_folders();
    names_ = std::move(other.names_);
    spans_ = std::move(other.spans_);
    folders_ = std::exchange(other.folders_, {});
    held_folders_ = std::exchange(other.held_folders_, 0);
  }
  return *this;
}

void LineFileList::close_folders() {
  for (FolderGroup& group : folders_) {
    if (group.folder != AT_FDCWD) ::close(group.folder);
    group.folder = AT_FDCWD;
  }
  held_folders_ = 0;
}

LineFileEntry LineFileList::entry(size_t n) const {
  const Span span = spans_[n];
  const std::string_view name(names_.data() + span.start, span.size);
  // The folder of the last group that starts at or before n.
  const auto group =
      std::upper_bound(folders_.begin(), folders_.end(), n,
                       [](size_t index, const FolderGroup& g) { return index < g.first_file; });
  if (group == folders_.begin()) return {std::string(name), AT_FDCWD, 0, false};
  const FolderGroup& folder = *std::prev(group);
  std::string path;
  path.reserve(folder.prefix.size() + name.size());
  path.append(folder.prefix).append(name);
  return {std::move(path), folder.folder, folder.folder == AT_FDCWD ? 0 : folder.prefix.size(),
          folder.listed};
}

// The names from `first` on by name without regard to case, then byte by
// byte. The first eight bytes of a name in lower case are its key: most
// names differ in them, so most comparisons compare two numbers.
void LineFileList::sort_by_name(size_t first) {
  unsigned char lowered[256];
  for (int c = 0; c < 256; ++c)
    lowered[c] = static_cast<unsigned char>(lower(static_cast<char>(c)));
  const auto name_of = [&](const Span& span) {
    return std::string_view(names_.data() + span.start, span.size);
  };
  const auto compare = [&](const Span& a, const Span& b) {
    const std::string_view x = name_of(a);
    const std::string_view y = name_of(b);
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; ++i) {
      const unsigned char p = lowered[static_cast<unsigned char>(x[i])];
      const unsigned char q = lowered[static_cast<unsigned char>(y[i])];
      if (p != q) return p < q;
    }
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
  };
  struct Keyed {
    uint64_t key;
    Span span;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(size() - first);
  for (size_t n = first; n < size(); ++n) {
    const std::string_view name = name_of(spans_[n]);
    uint64_t key = 0;
    // Names hold no NUL byte, so a short name's zeros come before any byte.
    for (size_t i = 0; i < 8; ++i)
      key = key << 8 | (i < name.size() ? lowered[static_cast<unsigned char>(name[i])] : 0);
    keyed.push_back({key, spans_[n]});
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : compare(a.span, b.span);
  });
  for (size_t n = first; n < size(); ++n) spans_[n] = keyed[n - first].span;
}

std::optional<std::string> LineFileList::add_name(std::string_view name) {
  if (names_.size() + name.size() + 1 > UINT32_MAX)
    return "too many files: their names take more than 4 GiB";
  spans_.push_back({static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size())});
  names_.append(name);
  names_.push_back('\0');
  return std::nullopt;
}

std::optional<std::string> LineFileList::add_file(std::string_view path, bool listed) {
  const bool same_group = folders_.empty()
                              ? !listed
                              : folders_.back().prefix.empty() && folders_.back().listed == listed;
  if (!same_group) folders_.push_back({size(), "", AT_FDCWD, listed});
  return add_name(path);
}

std::optional<std::string> LineFileList::add_path(std::string_view path) {
  const std::string folder(path);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return add_file(path, false);
  const auto cannot_read = [&](int error) {
    return folder + ": cannot read the folder (" + std::strerror(error) + ")";
  };
  // The folder is held open for its files; the listing reads a copy of it.
  const int held = ::open(folder.c_str(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
  if (held < 0) return cannot_read(errno);
  const int listed_copy = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
  DIR* listing = listed_copy < 0 ? nullptr : ::fdopendir(listed_copy);
  if (listing == nullptr) {
    const int error = errno;
    if (listed_copy >= 0) ::close(listed_copy);
    ::close(held);
    return cannot_read(error);
  }
  const size_t first = size();
  const size_t names_before = names_.size();
  std::optional<std::string> refused;
  // errno tells the end of the listing from a failure only when readdir
  // alone set it: a failed look-up of an entry must not pass for one.
  while (!refused) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (!is_line_data_file_name(name) || entry->d_type == DT_DIR) continue;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // A link or an entry of unknown type counts unless it is a folder; one
      // that cannot be looked up (a dangling or looping link) counts, and
      // its row says why it cannot be read.
      struct stat target {};
      if (::fstatat(::dirfd(listing), entry->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode))
        continue;
    }
    refused = add_name(name);
  }
  const int listing_error = errno;
  ::closedir(listing);
  if (refused || listing_error != 0) {
    ::close(held);
    names_.resize(names_before);
    spans_.resize(first);
    return refused ? *refused : cannot_read(listing_error);
  }
  sort_by_name(first);
  const std::string prefix = fs::path(folder).empty() ? folder : (fs::path(folder) / "").string();
  int kept = AT_FDCWD;
  if (held_folders_ < MOST_HELD_FOLDERS) {
    kept = held;
    ++held_folders_;
  } else {
    ::close(held);
  }
  folders_.push_back({first, prefix, kept, false});
  return std::nullopt;
}

// A path of a list kept for its turn. Paths of one folder that follow each
// other share a group with the folder's path as its prefix, so that each
// holds only its name; a path whose neighbours lie elsewhere is held whole.
std::optional<std::string> LineFileList::add_listed(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == path.size()) return add_file(path, true);
  const std::string_view folder = path.substr(0, slash + 1);
  const std::string_view name = path.substr(slash + 1);
  if (!folders_.empty() && folders_.back().listed) {
    FolderGroup& group = folders_.back();
    if (group.prefix == folder) return add_name(name);
    // The path before it, held whole, lies in the same folder: the two
    // begin a group of that folder.
    if (group.prefix.empty() && size() > group.first_file) {
      const Span last = spans_.back();
      const std::string_view previous(names_.data() + last.start, last.size);
      if (previous.size() > folder.size() && previous.substr(0, folder.size()) == folder &&
          previous.rfind('/') == slash) {
        const std::string previous_name(previous.substr(folder.size()));
        spans_.pop_back();
        names_.resize(last.start);
        if (group.first_file == size()) folders_.pop_back();
        folders_.push_back({size(), std::string(folder), AT_FDCWD, true});
        if (auto error = add_name(previous_name)) return error;
        return add_name(name);
      }
    }
  }
  return add_file(path, true);
}

// The folders of a list's long runs of paths held open, their files opened
// relative to them.
void LineFileList::hold_listed_folders() {
  constexpr size_t LONG_RUN = 64;
  for (size_t g = 0; g < folders_.size() && held_folders_ < MOST_HELD_FOLDERS; ++g) {
    FolderGroup& group = folders_[g];
    const size_t end = g + 1 < folders_.size() ? folders_[g + 1].first_file : size();
    if (!group.listed || group.prefix.empty() || group.folder != AT_FDCWD ||
        end - group.first_file < LONG_RUN)
      continue;
    const int folder = ::open(group.prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) continue;  // its paths are opened whole, and say why they fail
    group.folder = folder;
    ++held_folders_;
  }
}

std::optional<std::string> LineFileList::add_paths_from(std::istream& list, PathSeparator separator,
                                                        ListedPaths listed) {
  const bool by_lines = separator == PathSeparator::line_end;
  const bool when_read = listed == ListedPaths::opened_when_read;
  std::string path;
  size_t number = 0;
  while (std::getline(list, path, by_lines ? '\n' : '\0')) {
    ++number;
    if (by_lines && !path.empty() && path.back() == '\r') path.pop_back();
    if (path.empty()) continue;
    const std::string where = (by_lines ? "line " : "path ") + std::to_string(number);
    // A NUL byte would end the path where the system reads it: the file
    // computed would be another than the one named.
    if (path.find('\0') != std::string::npos)
      return where + " of the list holds a NUL byte, which no path can hold (--null reads a " +
             "list whose paths are separated by NUL bytes): " + quoted_excerpt(path);
    if (path.size() >= PATH_MAX)
      return where + " of the list is longer than any path (" + std::to_string(PATH_MAX - 1) +
             " bytes at most): " + quoted_excerpt(path);
    auto error = when_read ? add_listed(path) : add_path(path);
    if (error) return error;
  }
  if (when_read) hold_listed_folders();
  return std::nullopt;
}

std::string results_name(std::string_view file, std::string_view suffix) {
  return fs::path(file).stem().string() + std::string(suffix) + ".res";
}

namespace {

uint32_t name_hash(std::string_view name) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(name));
}

}  // namespace

ResultsNameSet::ResultsNameSet(const LineFileList& files) : files_(files) {
  by_hash_.reserve(files.size());
  for (size_t n = 0; n < files.size(); ++n)
    by_hash_.push_back({name_hash(results_name(files[n], "")), static_cast<uint32_t>(n)});
  std::sort(by_hash_.begin(), by_hash_.end());
}

bool ResultsNameSet::contains(std::string_view name) const {
  const uint32_t hash = name_hash(name);
  auto same = std::lower_bound(by_hash_.begin(), by_hash_.end(), Entry{hash, 0});
  for (; same != by_hash_.end() && same->hash == hash; ++same)
    if (results_name(files_[same->index], "") == name) return true;
  return false;
}

std::optional<ResultsNameClash> ResultsNameSet::first_clash() const {
  // Files that would write the same name are neighbours, in input order.
  std::optional<ResultsNameClash> first;
  for (size_t g = 0; g < by_hash_.size();) {
    size_t end = g;
    while (end < by_hash_.size() && by_hash_[end].hash == by_hash_[g].hash) ++end;
    // Within a group, the first file of each name; the first later file of
    // that name that differs from it clashes.
    for (size_t a = g; a + 1 < end; ++a) {
      const std::string earlier = files_[by_hash_[a].index];
      const std::string name = results_name(earlier, "");
      for (size_t b = a + 1; b < end; ++b) {
        const size_t later = by_hash_[b].index;
        if (first && later >= first->later) break;
        const std::string file = files_[later];
        if (file != earlier && results_name(file, "") == name) {
          first = ResultsNameClash{by_hash_[a].index, later, name};
          break;
        }
      }
    }
    g = end;
  }
  return first;
}

std::optional<ResultsNameClash> find_results_name_clash(const LineFileList& files) {
  return ResultsNameSet(files).first_clash();
}

std::string sweep_results_name(std::string_view file, std::string_view field, size_t number) {
  return results_name(file, "-" + std::string(field) + "-" + std::to_string(number));
}

std::string grid_results_name(std::string_view file, std::string_view first_field,
                              size_t first_number, std::string_view second_field,
                              size_t second_number) {
  return results_name(file, "-" + std::string(first_field) + "-" + std::to_string(first_number) +
                                "-" + std::string(second_field) + "-" +
                                std::to_string(second_number));
}

namespace {

// Takes `part` off the front of the text; false when the text does not
// start with it.
bool take(std::string_view& text, std::string_view part) {
  if (text.substr(0, part.size()) != part) return false;
  text.remove_prefix(part.size());
  return true;
}

// Takes a number 1 .. most, written as std::to_string writes it, off the
// front of the text.
bool take_number(std::string_view& text, size_t most) {
  size_t digits = 0;
  size_t value = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
    if (digits == 0 && text[0] == '0') return false;
    if (value > most) return false;
    value = value * 10 + static_cast<size_t>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || value < 1 || value > most) return false;
  text.remove_prefix(digits);
  return true;
}

std::string stem_of(std::string_view file) {
  return fs::path(file).stem().string();
}

}  // namespace

bool is_sweep_results_name(std::string_view name, std::string_view file, std::string_view field,
                           size_t count) {
  return take(name, stem_of(file)) && take(name, "-") && take(name, field) && take(name, "-") &&
         take_number(name, count) && name == ".res";
}

bool is_grid_results_name(std::string_view name, std::string_view file,
                          std::string_view first_field, size_t first_count,
                          std::string_view second_field, size_t second_count) {
  return take(name, stem_of(file)) && take(name, "-") && take(name, first_field) &&
         take(name, "-") && take_number(name, first_count) && take(name, "-") &&
         take(name, second_field) && take(name, "-") && take_number(name, second_count) &&
         name == ".res";
}

}  // namespace taven::study
