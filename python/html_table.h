// The small HTML tables a notebook shows for a line, a result or an answer
// (_repr_html_): texts shown as taven-study's tables show them (control
// bytes and bytes that are not UTF-8 as \xNN), then escaped for HTML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace taven::python {

// A text of a line or a file as HTML text.
std::string html_text(std::string_view text);

class HtmlTable {
 public:
  // The caption and the head row are texts.
  HtmlTable(std::string_view caption, const std::vector<std::string>& head);
  void add_row(const std::vector<std::string>& cells);
  // A row of a label and one cell spanning every other column.
  void add_note(std::string_view label, std::string_view text);
  std::string html() const;

 private:
  std::string caption_;
  std::vector<std::string> head_;
  std::string body_;
};

// The tables one after the other, as one object's display.
std::string html_tables(const std::vector<HtmlTable>& tables);

}  // namespace taven::python
