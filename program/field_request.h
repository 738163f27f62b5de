// One field asked for on a screen: where it stands, its prompt and its
// current value, a number or a text; and what the answer gave.
#pragma once

#include <string>
#include <string_view>

#include "core/numbers.h"

namespace taven {

struct FieldRequest {
  enum class Kind { number, text };

  int row = 1;
  int col = 1;
  std::string prompt;
  Kind kind = Kind::number;
  Single number = 0;  // the current value of a number field
  std::string text;   // the current value of a text field

  static FieldRequest number_field(int row, int col, std::string_view prompt, Single current) {
    return {row, col, std::string(prompt), Kind::number, current, {}};
  }
  static FieldRequest text_field(int row, int col, std::string_view prompt,
                                 std::string_view current) {
    return {row, col, std::string(prompt), Kind::text, 0, std::string(current)};
  }
};

// An empty answer (Enter alone, or only blanks typed) keeps the current
// value (number and text as requested); otherwise `text` is the answer as
// typed and `number` the value the number reader takes from it.
struct FieldAnswer {
  Single number = 0;
  std::string text;
  bool kept = true;  // the answer was empty: the current value kept
};

}  // namespace taven
