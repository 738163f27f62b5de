/*
 * Queues key codes from plain text or from decoded terminal bytes, and hands them out one per key
 * wait until the queue runs dry.
 */
#include "console/script_device.h"

#include "console/key_decoder.h"

namespace taven {

void ScriptDevice::type(std::string_view keys) {
  for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

void ScriptDevice::send_terminal_bytes(std::string_view bytes) {
  size_t pos = 0;
  // The bytes arrive together: only their end is a pause in the typing.
  KeyDecoder decoder([&]() -> int {
    return pos < bytes.size() ? static_cast<unsigned char>(bytes[pos++]) : NO_INPUT;
  });
  while (true) {
    // A byte that broke off a sequence comes first: in ESC [ 2 Enter, the Enter is taken here as
    // its own key.
    int first = decoder.take_pending();
    if (first == NO_INPUT) {
      if (pos >= bytes.size()) return;
      first = static_cast<unsigned char>(bytes[pos++]);
    }
    keys_.push_back(decoder.key_from(first));
  }
}

int ScriptDevice::read_key(const VirtualScreen& /*screen*/) {
  ++key_waits_;
  if (next_ >= keys_.size()) {
    if (endless_enter_) return key::enter;
    throw ScriptExhausted();
  }
  return keys_[next_++];
}

}  // namespace taven
