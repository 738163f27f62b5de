// How a line data file holds a text item (the line name, a phase kind): bare,
// as the file has always held it, when reading the bare text gives back the
// same text; in double quotes when only the quoted form does (a comma, a line
// end, blanks at its start, an empty phase kind); not at all when neither
// form reads back as the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace taven {

// The two text items: the name stands alone on its line; a phase kind
// follows the zone blanks after the phase angle, so an empty kind written
// bare would leave the reader to take the next line as the kind.
enum class TextItem { line_name, phase_kind };

// The text as the file holds it: bare or quoted. Only for a text that
// text_item_refusal accepts.
std::string text_item_in_file(std::string_view text, TextItem item);

// Why no form of the file reads back as the text ("a name with both a comma
// and a double quote cannot be stored"); none when one does.
std::optional<std::string> text_item_refusal(std::string_view text, TextItem item);

// The text changed so that the file can hold it: each double quote as an
// apostrophe, each Ctrl-Z byte as a blank. A rescue writes this rather than
// lose the line.
std::string storable_text(std::string_view text, TextItem item);

}  // namespace taven
