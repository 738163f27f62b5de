#include "files/item_reader.h"

#include <algorithm>
#include <cstring>

#include "core/number_format.h"
#include "core/run_time_error.h"

namespace taven {

namespace {
constexpr size_t MAX_NUMBER_ITEM = 255;
}

ItemReader::ItemReader(std::string data) : data_(std::move(data)) {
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
  return pos_ < end_;
}

void ItemReader::refuse_cut_item(int step) {
  if (cut_ && peek() < 0) raise_error(step, error_code::input_past_end);
}

void ItemReader::skip_blanks() {
  for (int c = peek(); c == ' ' || c == '\t'; c = peek()) ++pos_;
}

void ItemReader::finish_item() {
  skip_blanks();
  const int c = peek();
  if (c == ',' || c == '\n') {
    ++pos_;
  } else if (c == '\r') {
    ++pos_;
    if (peek() == '\n') ++pos_;
  }
}

Single ItemReader::read_number(int step) {
  skip_blanks();
  if (peek() < 0) raise_error(step, error_code::input_past_end);
  char item[MAX_NUMBER_ITEM];
  size_t length = 0;
  for (int c = peek();
       length < MAX_NUMBER_ITEM && c >= 0 && c != ',' && c != ' ' && !is_line_end(c); c = peek()) {
    item[length++] = static_cast<char>(c);
    ++pos_;
  }
  refuse_cut_item(step);
  bool overflow = false;
  const Single value = numeric_value(std::string_view(item, length), &overflow);
  if (overflow) raise_error(step, error_code::overflow);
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
    if (peek() >= 0) ++pos_;  // the closing quote
  } else {
    take_until([](char c) { return c == ',' || c == '\r' || c == '\n'; });
  }
  finish_item();
  return text;
}

}  // namespace taven
