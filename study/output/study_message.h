// The messages of taven-study on standard error. Every one goes through
// report_message: one line, "taven-study: " first, the text shown safely
// (terminal_safe_text), so that no name or value a user gave can move the
// cursor or end the line. What a message quotes of a refused input is a
// short excerpt of it (quoted_excerpt), whatever its size.
#pragma once

#include <string>
#include <string_view>

namespace taven::study {

// "taven-study: TEXT\n", the text shown safely.
std::string message_line(std::string_view text);

// Writes message_line(text) to standard error.
void report_message(std::string_view text);

// The most bytes of a refused input a message quotes.
inline constexpr size_t QUOTED_EXCERPT_BYTES = 40;

// A text as a message quotes it: 'text' whole when it is short, otherwise
// its first QUOTED_EXCERPT_BYTES bytes, "...'" and its length ("'abc...'
// (1048576 bytes)"). The bytes are as given: report_message shows them
// safely.
std::string quoted_excerpt(std::string_view text);

// A path or a name as a message names it: whole up to PATH_MAX bytes,
// beyond that an excerpt with its length, as quoted_excerpt cuts it but
// without the quotes.
std::string named_excerpt(std::string_view text);

}  // namespace taven::study
