#include "console/key_decoder.h"

#include <string_view>

#include "console/console_device.h"

namespace taven {

namespace {

constexpr int ESC = 27;
constexpr int CTRL_P = 16;
constexpr int DEL = 127;

bool is_csi_parameter_or_intermediate(int b) {
  return b >= 0x20 && b <= 0x3f;
}
bool is_final_byte(int b) {
  return b >= 0x40 && b <= 0x7e;
}

}  // namespace

int KeyDecoder::next() {
  return more_();
}

int KeyDecoder::take_pending() {
  const int code = pending_;
  pending_ = NO_INPUT;
  return code;
}

bool KeyDecoder::taking_too_long() const {
  return clock_ && clock_() - started_ > MAX_SEQUENCE_MS;
}

int KeyDecoder::key_from(int first) {
  if (clock_) started_ = clock_();
  if (first == ESC) return after_escape();
  return from_byte(first);
}

int KeyDecoder::from_byte(int code) {
  if (code == '\r' || code == '\n') return key::enter;
  if (code == 8 || code == DEL) return key::backspace;
  if (code == CTRL_P) return key::print_screen;
  if (code >= 0x80 && code <= 0xff) {
    skip_utf8_continuation(code);
    return key::other;
  }
  return code;  // printable ASCII, control bytes and keys already decoded
}

// A character outside ASCII typed as UTF-8 is one key: its continuation
// bytes are part of it.
void KeyDecoder::skip_utf8_continuation(int lead) {
  int expected = 0;
  if (lead >= 0xc2 && lead <= 0xdf) expected = 1;
  if (lead >= 0xe0 && lead <= 0xef) expected = 2;
  if (lead >= 0xf0 && lead <= 0xf4) expected = 3;
  for (int i = 0; i < expected; ++i) {
    const int b = next();
    if (b == NO_INPUT) return;
    if (b < 0x80 || b > 0xbf) {
      pending_ = b;
      return;
    }
  }
}

int KeyDecoder::after_escape() {
  int b = next();
  if (b == NO_INPUT) return key::escape;
  if (b == '[') return control_sequence();
  if (b == 'O') return single_shift();
  // Alt+key: Esc followed by a whole key (Alt+Esc and Alt+cursor key too).
  while (b == ESC) {
    b = next();
    if (b == NO_INPUT || taking_too_long()) return key::other;
  }
  if (b == '[') {
    control_sequence();
  } else if (b == 'O') {
    single_shift();
  } else if (b >= 0x80 && b <= 0xff) {
    skip_utf8_continuation(b);
  }
  return key::other;
}

// ESC [ parameters intermediates final. F12 is ESC [ 2 4 ~ (without a
// modifier); the console's F1 to F5 are ESC [ [ A to E.
int KeyDecoder::control_sequence() {
  constexpr std::string_view f12 = "24";
  bool is_f12 = true;
  size_t taken = 0;  // counted up to the length of F12's parameters and one
  int b = next();
  if (b == NO_INPUT) return key::other;  // Alt+[
  if (b == '[') {
    next();
    return key::other;
  }
  while (true) {
    if (b == NO_INPUT) return key::other;
    if (is_final_byte(b)) {
      return b == '~' && is_f12 && taken == f12.size() ? key::print_screen : key::other;
    }
    if (!is_csi_parameter_or_intermediate(b)) {
      pending_ = b;
      return key::other;
    }
    if (taken >= f12.size() || b != f12[taken]) is_f12 = false;
    if (taken <= f12.size()) ++taken;
    if (taking_too_long()) return key::other;
    b = next();
  }
}

// ESC O final (F1 to F4 and the cursor keys in application mode), with
// optional modifier digits before the final byte.
int KeyDecoder::single_shift() {
  while (true) {
    const int b = next();
    if (b == NO_INPUT) return key::other;  // Alt+O
    if (is_final_byte(b)) return key::other;
    if (!is_csi_parameter_or_intermediate(b)) {
      pending_ = b;
      return key::other;
    }
    if (taking_too_long()) return key::other;
  }
}

}  // namespace taven
