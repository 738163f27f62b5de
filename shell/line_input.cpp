/*
 * Reads one typed line with echo and Backspace, and cuts the first item out of such a line.
 * input_item chains the two steps: the text from read_typed_line goes straight to item_of_line,
 * which drops leading blanks and quotes. An item comes back as text, and an empty line gives an
 * empty item.
 */
#include "shell/line_input.h"

#include <vector>

namespace taven {

std::optional<std::string> read_typed_line(Console& console, std::string_view prompt,
                                           bool allow_escape) {
  console.write(prompt);
  console.write("? ");
  std::string line;
  // Where each typed character was echoed, so Backspace can erase it even
  // after the echo wrapped to the next row.
  std::vector<std::pair<int, int>> echoed;
  VirtualScreen& screen = console.screen();
  while (true) {
    const int k = console.wait_key();
    if (k == key::enter) break;
    if (k == key::escape && allow_escape) {
      console.new_line();
      return std::nullopt;
    }
    if (k == key::backspace) {
      if (!line.empty()) {
        line.pop_back();
        // The pair is copied before pop_back, so it outlives the entry. put_char moves the cursor
        // on, hence the second locate.
        const auto [row, col] = echoed.back();
        echoed.pop_back();
        screen.locate(row, col);
        screen.put_char(' ');
        screen.locate(row, col);
      }
      continue;
    }
    // line and echoed grow together, so one Backspace takes one entry from each.
    if (k >= 32 && k < 127 && line.size() < MAX_TYPED_LINE) {
      echoed.push_back(screen.put_char(static_cast<char>(k)));
      line += static_cast<char>(k);
    }
  }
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
  // Blanks before the comma stay: "12 ,5" gives "12 ".
  const size_t comma = line.find(',', i);
  return std::string(
      line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
}

std::string input_item(Console& console, std::string_view prompt) {
  return item_of_line(read_typed_line(console, prompt).value_or(std::string()));
}

}  // namespace taven
