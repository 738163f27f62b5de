// --output FILE: the rows (everything a command writes to standard output)
// go into FILE instead. The file appears under its name only complete, when
// the command is done, as results files and plots do; an input is never
// replaced by it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace taven::study {

class RowsOutputFile {
 public:
  RowsOutputFile();
  ~RowsOutputFile();
  RowsOutputFile(const RowsOutputFile&) = delete;
  RowsOutputFile& operator=(const RowsOutputFile&) = delete;

  // Standard output goes into a new file for `path`; a message when it
  // cannot (checked before any work).
  std::optional<std::string> open(const std::string& path);
  // The rows written put in place; false, with a message on standard error,
  // when they could not be.
  bool commit();

 private:
  std::string path_;
  std::string target_;     // the file replaced (a symbolic link followed)
  std::string temporary_;  // the new file's hidden name beside it, until it is put in place
  int saved_stdout_ = -1;
};

// Why `output` may not be written in place of one of the inputs (the same
// file, or a line data file in an input folder); none when it may.
std::optional<std::string> output_clashes_with_inputs(const std::string& output,
                                                      const std::vector<std::string>& inputs);

}  // namespace taven::study
