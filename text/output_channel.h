// Output channels: where printed text goes (the screen, the printer, a text
// file, memory). Each keeps its current column (characters written since its
// last line end); the screen wraps at 80 columns, files and the printer have
// no line-width limit and end their lines with carriage return and line feed.
#pragma once

#include <string>
#include <string_view>

namespace taven {

class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  virtual void write(std::string_view text) = 0;
  virtual void end_line() = 0;
  // Characters written since the last line end.
  virtual int column() const = 0;
  // Line width, 0 when unlimited.
  virtual int width() const { return 0; }
  // Makes sure everything written so far has reached its destination.
  virtual void flush() {}
};

// Collects the text in memory (CR LF line ends).
class StringChannel : public OutputChannel {
 public:
  void write(std::string_view text) override;
  void end_line() override;
  int column() const override { return column_; }
  const std::string& text() const { return text_; }
  // Empties the channel (its memory kept for the next text).
  void clear() {
    text_.clear();
    column_ = 0;
  }

 private:
  std::string text_;
  int column_ = 0;
};

}  // namespace taven
