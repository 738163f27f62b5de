/*
 * Plays back prepared keys in order, then gives endless Enter or throws ScriptExhausted.
 */
#include "shell/script_device.h"

namespace taven {

int ScriptDevice::read_key(const VirtualScreen&) {
  ++key_waits_;
  if (next_ >= keys_.size()) {
    if (endless_enter_) return key::enter;
    throw ScriptExhausted();
  }
  return static_cast<unsigned char>(keys_[next_++]);
}

}  // namespace taven
