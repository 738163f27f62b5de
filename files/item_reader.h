// Item-by-item reading of a text file, as line data files are read: numbers
// up to a comma, blank or line end; texts quoted or up to a comma or line end;
// after an item, blanks and tabs and then one comma or one line end are
// consumed. A Ctrl-Z byte or the physical end ends the data; reading an item
// there is error 62.
//
// The bytes come from memory or stream from a source through a small buffer,
// so reading needs little memory whatever the file holds. A line data file is
// a few hundred bytes: a stream ends after MAX_STREAMED_BYTES, so a huge file
// is refused (error 62) after reading only that much. A number that runs up
// to that end while the source goes on is cut: error 62 too, never a number
// read short. (A text cut there is never the last item of a data set: the
// items after it end in error 62.)
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/numbers.h"

namespace taven {

inline constexpr size_t MAX_STREAMED_BYTES = size_t{1} << 20;

// Where streamed bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. A failure raises the
  // source's run-time error.
  virtual size_t read(char* buffer, size_t size) = 0;
};

class ItemReader {
 public:
  explicit ItemReader(std::string data);
  explicit ItemReader(ByteSource& source);
  ItemReader(const ItemReader&) = delete;
  ItemReader& operator=(const ItemReader&) = delete;

  // Each raises error 62 at `step` when the data has ended.
  Single read_number(int step);
  // ... and the number item's text as it stands in the data, in `item_text`.
  Single read_number(int step, std::string& item_text);
  std::string read_text(int step);
  bool at_end() { return peek() < 0; }
  // The data ended at a Ctrl-Z byte rather than at the end of the bytes.
  bool ended_at_ctrl_z() const { return ctrl_z_; }

 private:
  // The next byte of the data, or -1 at its end.
  int peek() {
    if (pos_ < end_) return static_cast<unsigned char>(*pos_);
    return refill() ? static_cast<unsigned char>(*pos_) : -1;
  }
  bool refill();
  Single read_number_item(int step, std::string* item_text);
  // Error 62 at `step` when the number just read ran up to where a source
  // that goes on was cut.
  void refuse_cut_item(int step);
  // Sets the window to [begin, begin + size), ending the data at a Ctrl-Z.
  void set_window(const char* begin, size_t size);
  void skip_blanks();
  void finish_item();
  static bool is_line_end(int c) { return c == '\r' || c == '\n'; }

  std::string data_;  // the text, when read from memory
  ByteSource* source_ = nullptr;
  std::array<char, 8192> buffer_;  // read only where a read filled it
  size_t streamed_ = 0;            // bytes taken from the source so far
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool ended_ = false;   // a Ctrl-Z was met, or the source has no more
  bool ctrl_z_ = false;  // a Ctrl-Z was met
  bool cut_ = false;     // the source goes on past MAX_STREAMED_BYTES
};

}  // namespace taven
