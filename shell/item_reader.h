// Item-by-item reading of a text file, as line data files are read: numbers
// up to a comma, blank or line end; texts quoted or up to a comma or line end;
// after an item, blanks and tabs and then one comma or one line end are
// consumed. A Ctrl-Z byte or the physical end ends the data; reading an item
// there is error 62.
#pragma once

#include <string>
#include <string_view>

#include "shell/numbers.h"

namespace taven {

class ItemReader {
 public:
  explicit ItemReader(std::string data);

  // Each raises error 62 at `step` when the data has ended.
  Single read_number(int step);
  std::string read_text(int step);
  bool at_end() const { return pos_ >= end_; }

 private:
  void skip_blanks();
  void finish_item();
  bool is_line_end(size_t i) const { return data_[i] == '\r' || data_[i] == '\n'; }

  std::string data_;
  size_t pos_ = 0;
  size_t end_ = 0;  // the first Ctrl-Z byte, or the size
};

}  // namespace taven
