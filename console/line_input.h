// Keyboard input: the whole typed line and the item taken from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace taven {

inline constexpr size_t MAX_TYPED_LINE = 255;

// Prints the prompt and "? " at the cursor, reads one typed line (printable
// characters echoed over what the screen shows, Backspace to correct, Enter
// to finish) and moves the cursor to the start of the next line. Returns the
// raw line. When allow_escape is set, Esc ends the input and returns nothing.
// Keys without a character (cursor and function keys, Alt+key, control
// bytes) are refused with the beep.
//
// shown_length is the length of the current value shown where the typing
// starts: the first typed character blanks it, so the field shows only what
// is typed; an answer erased again, or an empty one, puts it back where the
// typing began, also after the echo scrolled the screen. The previous answer
// is blanked first, wherever it now stands, when this question begins where
// its question began: the same question asked again after a refused answer.
std::optional<std::string> read_typed_line(Console& console, std::string_view prompt,
                                           bool allow_escape = false, size_t shown_length = 0);

// The item of a typed line: after leading blanks, tabs and line feeds, the
// text between a leading double quote and the next one, otherwise the text up
// to the first comma.
std::string item_of_line(std::string_view line);

// read_typed_line followed by item_of_line.
std::string input_item(Console& console, std::string_view prompt, size_t shown_length = 0);

}  // namespace taven
