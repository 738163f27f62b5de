/*
 * Splits a byte source into CSV records with a single pass over the bytes. next() takes one byte
 * at a time and looks one ahead with peek() to tell a doubled quote from a closing one and to join
 * CR LF. Buffer and position last between calls, so each call starts where the previous one
 * stopped.
 */
#include "study/footing/csv_records.h"

#include "study/footing/footing_value.h"

namespace taven::study {

bool CsvRecords::next(std::vector<std::string>& cells, bool& blank) {
  if (first_) {
    first_ = false;
    skip_byte_order_mark();
  }
  // One empty cell is there from the start, so "a," gives two cells.
  cells.assign(1, std::string());
  bool quoted = false;
  bool in_quotes = false;
  int c = take();
  if (c < 0) return false;
  for (size_t length = 0; c >= 0; c = take()) {
    if (++length > LONGEST_CSV_RECORD) throw CsvRecordTooLong();
    std::string& cell = cells.back();
    if (in_quotes) {
      if (c != '"') {
        cell += static_cast<char>(c);
      } else if (peek() == '"') {
        take();
        cell += '"';
      } else {
        in_quotes = false;
      }
      continue;
    }
    if (c == ',') {
      cells.emplace_back();
    } else if (c == '\n') {
      break;
    } else if (c == '\r') {
      if (peek() == '\n') take();
      break;
    } else if (c == '"' && without_blanks(cell).empty()) {
      cell.clear();  // blanks before the opening quote
      in_quotes = true;
      quoted = true;
    } else {
      cell += static_cast<char>(c);
    }
  }
  // A line holding just "" is not blank: its cell is empty, but it was quoted.
  blank = !quoted && cells.size() == 1 && without_blanks(cells[0]).empty();
  return true;
}

void CsvRecords::skip_byte_order_mark() {
  if (peek() >= 0 && end_ - pos_ >= 2) {
    const auto a = static_cast<unsigned char>(buffer_[pos_]);
    const auto b = static_cast<unsigned char>(buffer_[pos_ + 1]);
    if ((a == 0xff && b == 0xfe) || (a == 0xfe && b == 0xff))
      throw CsvNotText("it is a text in UTF-16 (its byte order mark says so)");
  }
  for (const int mark : {0xef, 0xbb, 0xbf}) {
    if (peek() != mark) return;
    take();
  }
}

}  // namespace taven::study
