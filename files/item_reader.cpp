/*
 * Splits text into number and text items through a window, pos_ to end_, over either the whole
 * string or the buffer a source fills. A read skips blanks, takes the item, then has finish_item
 * consume one separator, so the next read starts at the next item. peek calls refill once the
 * window is used up; a refill overwrites the buffer, so anything pointing into it must be used or
 * copied before then.
 */
#include "files/item_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/number_format.h"
#include "core/run_time_error.h"
#include "files/decimal_item.h"

namespace taven {

namespace {
constexpr size_t MAX_NUMBER_ITEM = 255;
}

ItemReader::ItemReader(std::string data) : data_(std::move(data)) {
  // The window points into data_, so the text must have been moved there first. Setting ended_
  // lets a number that reaches the end of the text be taken in place.
  set_window(data_.data(), data_.size());
  ended_ = true;
}

ItemReader::ItemReader(ByteSource& source) : source_(&source) {
  pos_ = end_ = buffer_.data();
}

void ItemReader::set_window(const char* begin, size_t size) {
  pos_ = begin;
  const void* ctrl_z = std::memchr(begin, '\x1a', size);
  if (ctrl_z != nullptr) {
    end_ = static_cast<const char*>(ctrl_z);
    ended_ = true;
    ctrl_z_ = true;
  } else {
    end_ = begin + size;
  }
}

bool ItemReader::refill() {
  if (ended_ || source_ == nullptr) return false;
  const size_t room = std::min(buffer_.size(), MAX_STREAMED_BYTES - streamed_);
  const size_t n = room == 0 ? 0 : source_->read(buffer_.data(), room);
  if (n == 0) {
    // At the cap, one byte more tells whether the data go on beyond it.
    if (room == 0) cut_ = source_->read(buffer_.data(), 1) > 0;
    ended_ = true;
    pos_ = end_ = buffer_.data();
    return false;
  }
  streamed_ += n;
  set_window(buffer_.data(), n);
  // False when the new bytes begin with a Ctrl-Z, since the window is then empty.
  return pos_ < end_;
}

void ItemReader::refuse_cut_item(int step) {
  if (cut_ && peek() < 0) raise_error(step, error_code::input_past_end);
}

void ItemReader::skip_blanks() {
  // A print zone's blanks eight at a time, then one by one.
  constexpr uint64_t EIGHT_BLANKS = 0x2020202020202020;
  while (true) {
    uint64_t eight = 0;
    while (end_ - pos_ >= 8 && (std::memcpy(&eight, pos_, 8), eight == EIGHT_BLANKS)) pos_ += 8;
    while (pos_ < end_ && (*pos_ == ' ' || *pos_ == '\t')) ++pos_;
    if (pos_ < end_ || !refill()) return;
  }
}

void ItemReader::finish_item() {
  skip_blanks();
  const int c = peek();
  // One separator only: in 1,,2 the second comma remains and makes an empty item.
  if (c == ',' || c == '\n') {
    ++pos_;
  } else if (c == '\r') {
    ++pos_;
    // peek may refill here, so a CR LF pair split across two windows still counts as one line end.
    if (peek() == '\n') ++pos_;
  }
}

namespace {

bool ends_number(char c) {
  return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

Single ItemReader::read_number(int step) {
  return read_number_item(step, nullptr);
}

Single ItemReader::read_number(int step, std::string& item_text) {
  return read_number_item(step, &item_text);
}

Single ItemReader::read_number_item(int step, std::string* item_text) {
  skip_blanks();
  if (peek() < 0) raise_error(step, error_code::input_past_end);
  // The item where it lies, when the window holds all of it; otherwise
  // gathered across refills.
  char gathered[MAX_NUMBER_ITEM];
  std::string_view item;
  const char* start = pos_;
  const char* limit =
      end_ - pos_ > static_cast<std::ptrdiff_t>(MAX_NUMBER_ITEM) ? pos_ + MAX_NUMBER_ITEM : end_;
  const char* stop = start;
  while (stop < limit && !ends_number(*stop)) ++stop;
  // The item is complete if a byte follows it in the window, if no more bytes can come, or if it
  // has reached 255 characters; the rest of a longer one is left for the next read.
  if (stop < end_ || ended_ || stop - start == static_cast<std::ptrdiff_t>(MAX_NUMBER_ITEM)) {
    item = std::string_view(start, static_cast<size_t>(stop - start));
    pos_ = stop;
  } else {
    size_t length = 0;
    for (int c = peek(); length < MAX_NUMBER_ITEM && c >= 0 && !ends_number(static_cast<char>(c));
         c = peek()) {
      gathered[length++] = static_cast<char>(c);
      ++pos_;
    }
    item = std::string_view(gathered, length);
  }
  refuse_cut_item(step);
  // The item may lie in the buffer, so it is copied and converted before finish_item can refill.
  if (item_text != nullptr) item_text->assign(item);
  Single value;
  if (const std::optional<Single> plain = plain_decimal_value(item)) {
    value = *plain;
  } else {
    bool overflow = false;
    value = numeric_value(item, &overflow);
    if (overflow) raise_error(step, error_code::overflow);
  }
  finish_item();
  return value;
}

std::string ItemReader::read_text(int step) {
  skip_blanks();
  if (peek() < 0) raise_error(step, error_code::input_past_end);
  std::string text;
  // Takes the run of bytes up to the first for which `stops` holds, a
  // buffer window at a time.
  auto take_until = [&](auto stops) {
    while (peek() >= 0) {
      const char* start = pos_;
      while (pos_ < end_ && !stops(*pos_)) ++pos_;
      text.append(start, static_cast<size_t>(pos_ - start));
      if (pos_ < end_) return;
    }
  };
  if (peek() == '"') {
    ++pos_;
    take_until([](char c) { return c == '"'; });
    // A quoted text without a closing quote runs to the end of the data and is accepted.
    if (peek() >= 0) ++pos_;  // the closing quote
  } else {
    // Blanks are not stops, so AB C ,5 gives the text with its trailing blank.
    take_until([](char c) { return c == ',' || c == '\r' || c == '\n'; });
  }
  finish_item();
  return text;
}

}  // namespace taven
