// Names and words as JSON strings.
#pragma once

#include <string>

namespace taven::study {

// A name as a JSON string: valid UTF-8 as the characters it encodes; a name
// that is not UTF-8 read byte by byte as code page 437, as the screen shows
// it (`as_code_page_437` is then set, and each character gives back its
// byte). Control characters as JSON escapes.
std::string json_name(const std::string& text, bool& as_code_page_437);

// The file and line name members of a JSON object, `"file": ..., "line_name":
// ...`, each followed by its code page member when it was not UTF-8.
std::string json_file_and_line_name(const std::string& file, const std::string& line_name);

}  // namespace taven::study
