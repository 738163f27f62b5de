/*
 * Appends to a string, counting bytes as columns; line breaks inside written text count too.
 */
#include "text/output_channel.h"

namespace taven {

void StringChannel::write(std::string_view text) {
  text_ += text;
  column_ += static_cast<int>(text.size());
}

void StringChannel::end_line() {
  text_ += "\r\n";
  column_ = 0;
}

}  // namespace taven
