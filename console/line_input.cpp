#include "console/line_input.h"

namespace taven {

namespace {

bool is_typed_character(int k) {
  return k >= 32 && k < 127;
}

// The current value shown where the typing starts, blanked at the first
// typed character and put back when the answer stays empty.
class ShownValue {
 public:
  ShownValue(VirtualScreen& screen, size_t length)
      : screen_(screen),
        cells_(screen.cells_from(screen.cursor_row(), screen.cursor_col(), length)) {
    for (const auto& [r, c] : cells_) text_ += screen.cell(r, c);
  }
  void blank() {
    if (blanked_) return;
    for (const auto& [r, c] : cells_) screen_.set_cell(r, c, ' ');
    blanked_ = true;
  }
  void put_back() {
    if (!blanked_) return;
    for (size_t i = 0; i < cells_.size(); ++i)
      screen_.set_cell(cells_[i].first, cells_[i].second, text_[i]);
    blanked_ = false;
  }

 private:
  VirtualScreen& screen_;
  CellList cells_;
  std::string text_;
  bool blanked_ = false;
};

}  // namespace

std::optional<std::string> read_typed_line(Console& console, std::string_view prompt,
                                           bool allow_escape, size_t shown_length) {
  console.write(prompt);
  console.write("? ");
  VirtualScreen& screen = console.screen();
  console.blank_answer_at(screen.cursor_row(), screen.cursor_col());
  ShownValue shown(screen, shown_length);
  const long scrolls_at_start = screen.scroll_count();
  std::string line;
  // Where each typed character was echoed, so Backspace can erase it even
  // after the echo wrapped to the next row.
  EchoCells echoed;
  while (true) {
    const int k = console.wait_key();
    if (k == key::enter) break;
    if (k == key::escape && allow_escape) {
      shown.put_back();
      console.new_line();
      return std::nullopt;
    }
    if (k == key::backspace) {
      if (!line.empty()) {
        line.pop_back();
        const auto [row, col] = echoed.back();
        echoed.pop_back();
        screen.locate(row, col);
        screen.put_char(' ');
        screen.locate(row, col);
        if (line.empty()) shown.put_back();  // what Enter would keep
      }
      continue;
    }
    if (!is_typed_character(k)) {
      console.beep();
      continue;
    }
    if (line.size() < MAX_TYPED_LINE) {
      shown.blank();
      echoed.push_back(screen.put_char(static_cast<char>(k)));
      line += static_cast<char>(k);
    }
  }
  if (line.empty()) shown.put_back();
  if (screen.scroll_count() == scrolls_at_start) console.remember_answer(std::move(echoed));
  console.new_line();
  return line;
}

std::string item_of_line(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    return std::string(line.substr(i + 1, close - i - 1));
  }
  const size_t comma = line.find(',', i);
  return std::string(
      line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
}

std::string input_item(Console& console, std::string_view prompt, size_t shown_length) {
  return item_of_line(
      read_typed_line(console, prompt, false, shown_length).value_or(std::string()));
}

}  // namespace taven
