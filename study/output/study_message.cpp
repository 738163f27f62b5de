/*
 * Builds each message as one complete line and writes it with a single call. Excerpts are cut from
 * the raw bytes, and the text is made safe for the terminal later, when the line is built, so the
 * byte limits and reported sizes refer to the input as given.
 */
#include "study/output/study_message.h"

#include <climits>
#include <cstdio>

#include "study/output/terminal_text.h"

namespace taven::study {

std::string message_line(std::string_view text) {
  return "taven-study: " + terminal_safe_text(text) + "\n";
}

void report_message(std::string_view text) {
  const std::string line = message_line(text);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

namespace {

// The size is added when the text was cut: with a limit of 40, a text of 41 bytes shows 40 bytes,
// "..." and "(41 bytes)".
std::string excerpt(std::string_view text, size_t most, std::string_view quote) {
  if (text.size() <= most) return std::string(quote) + std::string(text) + std::string(quote);
  return std::string(quote) + std::string(text.substr(0, most)) + "..." + std::string(quote) +
         " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string quoted_excerpt(std::string_view text) {
  return excerpt(text, QUOTED_EXCERPT_BYTES, "'");
}

std::string named_excerpt(std::string_view text) {
  return excerpt(text, PATH_MAX, "");
}

}  // namespace taven::study
