// The records of a CSV text, one at a time (RFC 4180): cells separated by
// commas, a cell in double quotes may hold commas, line ends and doubled
// quotes; a record ends at LF, CR LF or CR. A UTF-8 byte order mark is
// skipped. A text in another encoding is refused at its first bytes: a
// UTF-16 byte order mark, or a NUL byte, which no text of this reader holds
// (UTF-16 without a mark and binary files do at once). The measured-footing
// reader and the route reader share it.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/item_reader.h"

namespace taven::study {

// The longest record read: a file of towers or sections has short rows, and
// a longer one (a file of no line ends, a device) is refused before it can
// take up the memory.
inline constexpr size_t LONGEST_CSV_RECORD = size_t{1} << 20;

// A record longer than LONGEST_CSV_RECORD.
class CsvRecordTooLong : public std::runtime_error {
 public:
  CsvRecordTooLong() : std::runtime_error("a row of more than 1 MB") {}
};

// A text in an encoding the reader does not take; what() says which.
class CsvNotText : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CsvRecords {
 public:
  explicit CsvRecords(ByteSource& in) : in_(in) {}

  // The next record's cells; false at the end of the text. `blank`: a line
  // with nothing but blanks on it. A failure of the source passes through
  // as its exception; a record too long raises CsvRecordTooLong, a text in
  // another encoding CsvNotText.
  bool next(std::vector<std::string>& cells, bool& blank);

 private:
  // The next byte, or -1 at the end.
  int peek() {
    if (pos_ == end_) {
      end_ = in_.read(buffer_.data(), buffer_.size());
      pos_ = 0;
      if (end_ == 0) return -1;
    }
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  int take() {
    const int c = peek();
    if (c == 0) throw CsvNotText("it holds NUL bytes (a text in UTF-16, or a binary file)");
    if (c >= 0) ++pos_;
    return c;
  }
  void skip_byte_order_mark();

  ByteSource& in_;
  std::array<char, 65536> buffer_{};
  size_t pos_ = 0;
  size_t end_ = 0;
  bool first_ = true;
};

}  // namespace taven::study
