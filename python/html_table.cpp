/*
 * Builds HTML tables as strings, piece by piece. Caption and head stay raw in the object until
 * html() writes them out, while rows and notes are escaped as they are added and gather in body_.
 * So html() must put body_ in as it is: escaping it again would show the tags as text.
 */
#include "python/html_table.h"

#include "study/output/study_row.h"
#include "study/output/terminal_text.h"

namespace taven::python {

std::string html_text(std::string_view text) {
  std::string html;
  for (const char c : study::terminal_safe_text(text)) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

HtmlTable::HtmlTable(std::string_view caption, const std::vector<std::string>& head)
    : caption_(caption), head_(head) {}

void HtmlTable::add_row(const std::vector<std::string>& cells) {
  body_ += "<tr>";
  for (size_t i = 0; i < cells.size(); ++i) {
    // The first cell of a row is its heading, the others are data cells.
    const char* tag = i == 0 ? "th" : "td";
    body_ += std::string("<") + tag + ">" + html_text(cells[i]) + "</" + tag + ">";
  }
  body_ += "</tr>\n";
}

void HtmlTable::add_note(std::string_view label, std::string_view text) {
  // With a head of 7 columns the note's cell spans 6. An empty or one-column head gives 1, since
  // taking 1 from a size of 0 would wrap round to a huge number.
  const size_t span = head_.size() > 1 ? head_.size() - 1 : 1;
  body_ += "<tr><th>" + html_text(label) + "</th><td colspan=\"" + std::to_string(span) +
           "\" style=\"text-align:left\">" + html_text(text) + "</td></tr>\n";
}

std::string HtmlTable::html() const {
  std::string html =
      "<table>\n<caption style=\"text-align:left\">" + html_text(caption_) + "</caption>\n";
  if (!head_.empty()) {
    html += "<thead><tr>";
    for (const std::string& cell : head_) html += "<th>" + html_text(cell) + "</th>";
    html += "</tr></thead>\n";
  }
  return html + "<tbody>\n" + body_ + "</tbody>\n</table>\n";
}

std::string html_tables(const std::vector<HtmlTable>& tables) {
  std::string html = "<div>\n";
  for (const HtmlTable& table : tables) html += table.html();
  return html + "</div>\n";
}

}  // namespace taven::python
