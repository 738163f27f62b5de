/*
 * Reads numbers and texts one after another from data held in memory. Each read skips leading
 * blanks, raises input_past_end at the caller's step when nothing is left, and then lets
 * finish_item consume one separator, so pos_ stands at the next item.
 */
#include "shell/item_reader.h"

#include "shell/number_format.h"
#include "shell/run_time_error.h"

namespace taven {

namespace {
constexpr size_t MAX_NUMBER_ITEM = 255;
}

ItemReader::ItemReader(std::string data) : data_(std::move(data)) {
  // Data ends at the first Ctrl-Z, if there is one, whatever follows it.
  const size_t ctrl_z = data_.find('\x1a');
  end_ = ctrl_z == std::string::npos ? data_.size() : ctrl_z;
}

void ItemReader::skip_blanks() {
  while (pos_ < end_ && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

// In "12 ,5" the blank and the comma both go; in "12 5" only the blank does, and 5 is the next
// item.
void ItemReader::finish_item() {
  skip_blanks();
  if (pos_ >= end_) return;
  if (data_[pos_] == ',') {
    ++pos_;
  } else if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < end_ && data_[pos_] == '\n') ++pos_;
  } else if (data_[pos_] == '\n') {
    ++pos_;
  }
}

Single ItemReader::read_number(int step) {
  skip_blanks();
  if (pos_ >= end_) raise_error(step, error_code::input_past_end);
  const size_t start = pos_;
  while (pos_ < end_ && pos_ - start < MAX_NUMBER_ITEM && data_[pos_] != ',' &&
         data_[pos_] != ' ' && !is_line_end(pos_))
    ++pos_;
  bool overflow = false;
  const Single value =
      numeric_value(std::string_view(data_).substr(start, pos_ - start), &overflow);
  if (overflow) raise_error(step, error_code::overflow);
  finish_item();
  return value;
}

std::string ItemReader::read_text(int step) {
  skip_blanks();
  if (pos_ >= end_) raise_error(step, error_code::input_past_end);
  std::string text;
  // Quoted text may hold commas and line ends; unquoted text stops at them but keeps its trailing
  // blanks.
  if (data_[pos_] == '"') {
    ++pos_;
    const size_t start = pos_;
    while (pos_ < end_ && data_[pos_] != '"') ++pos_;
    text = data_.substr(start, pos_ - start);
    if (pos_ < end_) ++pos_;  // the closing quote
  } else {
    const size_t start = pos_;
    while (pos_ < end_ && data_[pos_] != ',' && !is_line_end(pos_)) ++pos_;
    text = data_.substr(start, pos_ - start);
  }
  finish_item();
  return text;
}

}  // namespace taven
