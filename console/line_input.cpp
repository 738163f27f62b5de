#include "console/line_input.h"

namespace taven {

namespace {

bool is_typed_character(int k) {
  return k >= 32 && k < 127;
}

// Cells of the answer's line followed through scrolling: an echo that wraps
// past row 24 moves every row up, and with it the cells noted before.
class TrackedCells {
 public:
  explicit TrackedCells(const VirtualScreen& screen, CellList cells = {})
      : screen_(screen), cells_(std::move(cells)), scrolls_(screen.scroll_count()) {}
  // The cells where they stand now.
  const CellList& now() {
    const long scrolls = screen_.scroll_count();
    if (scrolls != scrolls_) {
      for (auto& cell : cells_) cell = screen_.where_now(cell, scrolls_);
      scrolls_ = scrolls;
    }
    return cells_;
  }
  // Notes a cell given where it stands now.
  void push_back(std::pair<int, int> cell) {
    now();
    cells_.push_back(cell);
  }
  void pop_back() { cells_.pop_back(); }

 private:
  const VirtualScreen& screen_;
  CellList cells_;
  long scrolls_;
};

// The current value shown where the typing starts, blanked at the first
// typed character and put back where it now stands when the answer is
// empty again.
class ShownValue {
 public:
  ShownValue(VirtualScreen& screen, size_t length)
      : screen_(screen),
        cells_(screen, screen.cells_from(screen.cursor_row(), screen.cursor_col(), length)) {
    for (const auto& [r, c] : cells_.now()) text_ += screen.cell(r, c);
  }
  void blank() {
    if (blanked_) return;
    for (const auto& [r, c] : cells_.now()) screen_.set_cell(r, c, ' ');
    blanked_ = true;
  }
  void put_back() {
    if (!blanked_) return;
    const CellList& cells = cells_.now();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].first >= 1) screen_.set_cell(cells[i].first, cells[i].second, text_[i]);
    }
    blanked_ = false;
  }

 private:
  VirtualScreen& screen_;
  TrackedCells cells_;
  std::string text_;
  bool blanked_ = false;
};

}  // namespace

std::optional<std::string> read_typed_line(Console& console, std::string_view prompt,
                                           bool allow_escape, size_t shown_length) {
  VirtualScreen& screen = console.screen();
  const int question_row = screen.cursor_row();
  const int question_col = screen.cursor_col();
  const long question_scrolls = screen.scroll_count();
  console.blank_answer_at(question_row, question_col);
  console.write(prompt);
  console.write("? ");
  ShownValue shown(screen, shown_length);
  std::string line;
  // Where each typed character was echoed, so Backspace can erase it even
  // after the echo wrapped to the next row and scrolled the screen.
  TrackedCells echoed(screen);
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
        const auto [row, col] = echoed.now().back();
        echoed.pop_back();
        if (row >= 1) {
          screen.locate(row, col);
          screen.put_char(' ');
          screen.locate(row, col);
        }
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
  console.new_line();
  console.remember_answer(question_row, question_col, question_scrolls, echoed.now());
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
