// The line data files of a run, in the order given: file arguments, the line
// data files of a folder argument, the paths of a list file. The names are
// held in one buffer (a folder's path once for all its files, and for a run
// of a list's paths in one folder), some twenty bytes a file. A folder stays
// open for the run, and its files are opened relative to it, without
// looking its path up again for each file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace taven::study {

// One file of a run: its path as its row names it, and how to open it.
struct LineFileEntry {
  std::string path;  // the folder's path and the name, or the path as given
  int folder;        // the name is opened relative to this folder (AT_FDCWD: the path)
  size_t name_at;    // where that name starts in `path`
  // A path of a list, not looked at before it is read: when it turns out to
  // be a folder, it stands for the folder's line data files.
  bool listed;
  const char* name() const { return path.c_str() + name_at; }
};

class LineFileList {
 public:
  LineFileList() = default;
  ~LineFileList();
  LineFileList(LineFileList&& other) noexcept;
  LineFileList& operator=(LineFileList&& other) noexcept;
  LineFileList(const LineFileList&) = delete;
  LineFileList& operator=(const LineFileList&) = delete;

  // A path as given: a folder stands for every line data file in it (its
  // names ending in ".DAT", in any case, not hidden), sorted by name without
  // regard to case; anything else is taken as a file. An error message when
  // a folder cannot be read.
  std::optional<std::string> add_path(std::string_view path);
  // One path a line (blank lines skipped, a carriage return before the line
  // end dropped), or, separated by NUL bytes, any path a file system holds
  // (a line end or a carriage return is part of its name; empty ones
  // skipped). Each is looked up as add_path does it, or, with `listed`, kept
  // as it is, to be opened directly when it is read (LineFileEntry::listed).
  enum class PathSeparator { line_end, nul };
  enum class ListedPaths { looked_up, opened_when_read };
  std::optional<std::string> add_paths_from(std::istream& list,
                                            PathSeparator separator = PathSeparator::line_end,
                                            ListedPaths listed = ListedPaths::looked_up);

  size_t size() const { return spans_.size(); }
  std::string operator[](size_t n) const { return entry(n).path; }
  LineFileEntry entry(size_t n) const;

 private:
  std::optional<std::string> add_file(std::string_view path, bool listed);
  std::optional<std::string> add_listed(std::string_view path);
  void hold_listed_folders();
  void sort_by_name(size_t first);
  std::optional<std::string> add_name(std::string_view name);
  void close_folders();

  // Files from n = first_file on have their names after prefix (a folder's
  // path and "/"), up to the next group; an empty prefix for file arguments
  // and the paths of a list held whole.
  struct FolderGroup {
    size_t first_file;
    std::string prefix;
    int folder;  // the folder held open, or AT_FDCWD
    bool listed;
  };
  struct Span {
    uint32_t start;
    uint32_t size;
  };
  std::string names_;  // every name, each after the one before and a NUL byte
  std::vector<Span> spans_;
  std::vector<FolderGroup> folders_;
  size_t held_folders_ = 0;
};

// True for a name that counts as a line data file in a folder: ".DAT" in any
// case, and not hidden.
bool is_line_data_file_name(std::string_view name);

// The two files, in input order, that would write the same results file
// (the earlier and the first later one that differs), if any.
struct ResultsNameClash {
  size_t earlier;
  size_t later;
  std::string results_name;
};

// A line data file's results file name: its name without the extension,
// then suffix, then ".res".
std::string results_name(std::string_view file, std::string_view suffix);

// The results names of a run's files, to look a name up among them and to
// find two files that would write the same one (by the names' hashes, eight
// bytes a file). The list must outlive the set.
class ResultsNameSet {
 public:
  explicit ResultsNameSet(const LineFileList& files);
  bool contains(std::string_view name) const;
  std::optional<ResultsNameClash> first_clash() const;

 private:
  struct Entry {
    uint32_t hash;   // of the results name
    uint32_t index;  // of the file
    bool operator<(const Entry& other) const {
      return hash != other.hash ? hash < other.hash : index < other.index;
    }
  };
  const LineFileList& files_;
  std::vector<Entry> by_hash_;  // by hash, then input order
};
std::optional<ResultsNameClash> find_results_name_clash(const LineFileList& files);

// A sweep's results file: BASE-footing_scale-2.res for the second value
// (`number` counts from 1), and a grid's, BASE-footing_scale-2-tower_height-3.res.
std::string sweep_results_name(std::string_view file, std::string_view field, size_t number);
std::string grid_results_name(std::string_view file, std::string_view first_field,
                              size_t first_number, std::string_view second_field,
                              size_t second_number);
// Whether a sweep of `count` values, or a grid of first_count by
// second_count, writes a results file of that name.
bool is_sweep_results_name(std::string_view name, std::string_view file, std::string_view field,
                           size_t count);
bool is_grid_results_name(std::string_view name, std::string_view file,
                          std::string_view first_field, size_t first_count,
                          std::string_view second_field, size_t second_count);

}  // namespace taven::study
