#include "files/text_item_form.h"

#include <algorithm>

namespace taven {

namespace {

constexpr char CTRL_Z = '\x1a';  // ends a file's data wherever it stands

bool starts_with_blank(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}

bool has_line_end(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool has_comma(std::string_view text) {
  return text.find(',') != std::string_view::npos;
}

// The reader skips the blanks before an item and ends a bare text at a
// comma or a line end; an empty phase kind would leave its line ending in
// zone blanks, which the reader passes over to the next line.
bool needs_quotes(std::string_view text, TextItem item) {
  return (item == TextItem::phase_kind && text.empty()) || has_comma(text) || has_line_end(text) ||
         starts_with_blank(text);
}

const char* item_words(TextItem item) {
  return item == TextItem::line_name ? "a name" : "a kind";
}

}  // namespace

std::string text_item_in_file(std::string_view text, TextItem item) {
  if (!needs_quotes(text, item)) return std::string(text);
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::optional<std::string> text_item_refusal(std::string_view text, TextItem item) {
  const std::string what = item_words(item);
  // Ctrl-Z ends the data in either form.
  if (text.find(CTRL_Z) != std::string_view::npos)
    return what + " with a Ctrl-Z byte cannot be stored";
  if (text.find('"') == std::string_view::npos) return std::nullopt;
  // A quote at the start opens a quoted item; a quote inside a quoted item
  // closes it.
  if (text.front() == '"') return what + " that begins with a double quote cannot be stored";
  if (has_comma(text)) return what + " with both a comma and a double quote cannot be stored";
  if (has_line_end(text)) return what + " with a double quote and a line end cannot be stored";
  if (starts_with_blank(text))
    return what + " with a double quote and leading blanks cannot be stored";
  return std::nullopt;
}

std::string storable_text(std::string_view text, TextItem item) {
  if (!text_item_refusal(text, item)) return std::string(text);
  std::string changed(text);
  std::replace(changed.begin(), changed.end(), '"', '\'');
  std::replace(changed.begin(), changed.end(), CTRL_Z, ' ');
  return changed;
}

}  // namespace taven
