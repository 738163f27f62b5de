// Whole keys from terminal bytes: escape sequences known to the terminal
// description or not, Alt+key, a lone Esc, characters outside ASCII.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/console_device.h"

namespace taven {
namespace {

// The keys a run of codes makes; NO_INPUT in the codes is a pause longer
// than the escape delay, as is the end of the codes.
std::vector<int> keys_of(const std::vector<int>& codes) {
  size_t pos = 0;
  KeyDecoder decoder([&]() { return pos < codes.size() ? codes[pos++] : NO_INPUT; });
  std::vector<int> keys;
  while (true) {
    int first = decoder.take_pending();
    while (first == NO_INPUT && pos < codes.size()) first = codes[pos++];
    if (first == NO_INPUT) return keys;
    keys.push_back(decoder.key_from(first));
  }
}

std::vector<int> codes_of(std::string_view bytes) {
  std::vector<int> codes;
  for (char c : bytes) codes.push_back(static_cast<unsigned char>(c));
  return codes;
}

TEST(KeyDecoder, EveryKeyIsOneKey) {
  const int other = key::other;
  struct Case {
    const char* name;
    std::vector<int> codes;
    std::vector<int> keys;
  } cases[] = {
      {"letters", codes_of("aZ9 "), {'a', 'Z', '9', ' '}},
      {"enter, backspace",
       codes_of("\r\n\b\x7f"),
       {key::enter, key::enter, key::backspace, key::backspace}},
      {"lone Esc", codes_of("\x1b"), {key::escape}},
      {"Esc, a pause, x", {27, NO_INPUT, 'x'}, {key::escape, 'x'}},
      {"Home End (vt220)", codes_of("\x1b[1~\x1b[4~a"), {other, other, 'a'}},
      {"cursor keys", codes_of("\x1b[A\x1b[B\x1b[C\x1b[D"), {other, other, other, other}},
      {"cursor, application mode", codes_of("\x1bOA\x1bOH"), {other, other}},
      {"F1 (SS3, rxvt, console)", codes_of("\x1bOP\x1b[11~\x1b[[A"), {other, other, other}},
      {"Ctrl+Right", codes_of("\x1b[1;5C"), {other}},
      {"F12 prints the screen", codes_of("\x1b[24~"), {key::print_screen}},
      {"Shift+F12 does not", codes_of("\x1b[24;2~\x1b[124~"), {other, other}},
      {"Ctrl-P prints the screen", codes_of("\x10"), {key::print_screen}},
      {"Alt+x", codes_of("\x1bx1"), {other, '1'}},
      {"Alt+[ and Alt+O", {27, '[', NO_INPUT, 27, 'O', NO_INPUT}, {other, other}},
      {"Alt+Up", codes_of("\x1b\x1b[A"), {other}},
      {"Alt+Esc", codes_of("\x1b\x1b"), {other}},
      {"Alt+é", codes_of("\x1b\xc3\xa9z"), {other, 'z'}},
      {"é is one key", codes_of("\xc3\xa9\xe2\x82\xac"), {other, other}},
      {"a broken sequence keeps its last byte",
       codes_of("\x1b[1\r\xc3x"),
       {other, key::enter, other, 'x'}},
      {"control bytes as themselves", codes_of("\x03\t"), {3, '\t'}},
      {"keys the terminal description named",
       {other, key::print_screen, 27, other},
       {other, key::print_screen, other}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.codes), c.keys) << c.name;
}

// However many parameters a sequence holds, it is one key: nothing of it is
// left over as typed text.
TEST(KeyDecoder, ALongSequenceIsOneKey) {
  for (const int parameters : {33, 100, 5000}) {
    std::string sequence = "\x1b[1";
    for (int i = 1; i < parameters; ++i) sequence += ";1";
    for (const char* final_byte : {"m", "~", "A"}) {
      EXPECT_EQ(keys_of(codes_of(sequence + final_byte + "a")), (std::vector<int>{key::other, 'a'}))
          << parameters << " parameters, final " << final_byte;
    }
  }
  std::string ss3 = "\x1bO";
  for (int i = 0; i < 100; ++i) ss3 += '1';
  EXPECT_EQ(keys_of(codes_of(ss3 + "Pa")), (std::vector<int>{key::other, 'a'}));
}

// A sequence whose bytes do not stop (here for twenty seconds) ends after
// MAX_SEQUENCE_MS.
TEST(KeyDecoder, ASequenceThatNeverEndsEndsInTime) {
  for (const char* start : {"[", "O", "\x1b\x1b"}) {
    long long now = 0;
    long long reads = 0;
    const int continued = start[0] == '\x1b' ? 27 : ';';
    KeyDecoder decoder(
        [&] {
          ++reads;
          now += 1;  // one millisecond a code
          if (reads > 20 * MAX_SEQUENCE_MS) return NO_INPUT;
          return reads == 1 ? static_cast<unsigned char>(start[0]) : continued;
        },
        [&] { return now; });
    EXPECT_EQ(decoder.key_from(27), key::other) << start;
    EXPECT_GE(now, MAX_SEQUENCE_MS) << start;
    EXPECT_LE(now, MAX_SEQUENCE_MS + 2) << start;
  }
}

}  // namespace
}  // namespace taven
