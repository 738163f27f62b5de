// Whole key presses from the codes a terminal sends. Cursor keys, Home/End,
// function keys and Alt+key arrive as escape sequences of several bytes; the
// decoder takes each as one key press, whether the terminal description
// names it or not, so that nothing of a sequence is left over as typed text.
#pragma once

#include <functional>

namespace taven {

// What the source gives when no further code arrives within the escape delay.
inline constexpr int NO_INPUT = -1;

// The longest an escape sequence may take to arrive: a sequence whose bytes
// keep coming for longer ends there as one key.
inline constexpr long long MAX_SEQUENCE_MS = 1000;

class KeyDecoder {
 public:
  // Milliseconds on a clock that never goes back.
  using Clock = std::function<long long()>;

  // `more` returns the next code within the escape delay, or NO_INPUT. Codes
  // are bytes 0 to 255, or a key already decoded by the terminal description
  // (key::other, key::print_screen, ...). Without a clock a sequence ends
  // only at its final byte, a code that cannot be part of it or a pause.
  explicit KeyDecoder(std::function<int()> more, Clock clock = {})
      : more_(std::move(more)), clock_(std::move(clock)) {}

  // The whole key that begins with `first`: a printable character, key::enter,
  // key::backspace, key::escape (a lone Esc), key::print_screen (Ctrl-P,
  // F12), key::other (any other key without a character, Alt+key, a
  // character outside ASCII) or a control byte as itself (Ctrl-C is 3). An
  // escape sequence is taken to its final byte however many parameters it
  // holds.
  int key_from(int first);

  // A code that ended a malformed sequence and belongs to the next key, or
  // NO_INPUT. Read it before reading the terminal again.
  int take_pending();

 private:
  int after_escape();
  int control_sequence();
  int single_shift();
  int from_byte(int code);
  void skip_utf8_continuation(int lead);
  int next();
  bool taking_too_long() const;

  std::function<int()> more_;
  Clock clock_;
  long long started_ = 0;  // when the key's first code came
  int pending_ = NO_INPUT;
};

}  // namespace taven
