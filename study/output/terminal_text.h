// Texts from files (names, paths, messages) as they may be shown on a
// terminal.
#pragma once

#include <string>
#include <string_view>

namespace taven::study {

// A text as it may be written to a terminal: control bytes (C0, DEL, the C1
// controls), bytes that are not UTF-8 and the backslash itself as \xNN, so
// that no name can move the cursor, recolour the screen or end a row.
std::string terminal_safe_text(std::string_view text);

}  // namespace taven::study
