// The line data files of a run, in the order given: file arguments, the line
// data files of a folder argument, the paths of a list file. The names are
// held in one buffer (a folder's path once for all its files), some twenty
// bytes a file.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taven::study {

class LineFileList {
 public:
  // A path as given: a folder stands for every line data file in it (its
  // names ending in ".DAT", in any case, not hidden), sorted by name without
  // regard to case; anything else is taken as a file. An error message when
  // a folder cannot be read.
  std::optional<std::string> add_path(std::string_view path);
  // One path a line (blank lines skipped, a carriage return before the line
  // end dropped), each as add_path takes it.
  std::optional<std::string> add_paths_from(std::istream& list);

  size_t size() const { return ends_.size(); }
  std::string operator[](size_t n) const;

 private:
  void add_file(std::string_view path);

  // Files from n = first_file on have their names after prefix (a folder's
  // path and "/"), up to the next group; an empty prefix for file arguments.
  struct FolderGroup {
    size_t first_file;
    std::string prefix;
  };
  std::string names_;  // every name, one after the other
  std::vector<size_t> ends_;
  std::vector<FolderGroup> folders_;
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
std::optional<ResultsNameClash> find_results_name_clash(const LineFileList& files);

// A line data file's results file name: its name without the extension,
// then suffix, then ".res".
std::string results_name(std::string_view file, std::string_view suffix);

}  // namespace taven::study
