// Fuzz target for the key decoder: any bytes a terminal may send decode to
// whole keys, each one of the console's keys (a printable character, Enter,
// Backspace, a lone Esc, a control byte, a key without a character or the
// print-screen key), never more keys than bytes; and a pause leaves nothing
// behind: the bytes before it and after it decode as they do alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/console_device.h"
#include "console/key_decoder.h"

namespace {

// The keys of `codes`, NO_INPUT among them standing for a pause.
std::vector<int> keys_of(const std::vector<int>& codes) {
  size_t pos = 0;
  taven::KeyDecoder decoder([&] { return pos < codes.size() ? codes[pos++] : taven::NO_INPUT; });
  std::vector<int> keys;
  while (true) {
    int first = decoder.take_pending();
    while (first == taven::NO_INPUT && pos < codes.size()) first = codes[pos++];
    if (first == taven::NO_INPUT) return keys;
    keys.push_back(decoder.key_from(first));
  }
}

// Line feed is Enter, DEL Backspace and Ctrl-P the print-screen key: none
// of them comes as itself.
bool is_console_key(int k) {
  if (k == '\n' || k == 16) return false;
  return (k >= 0 && k < 127) || k == taven::key::other || k == taven::key::print_screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says where the pause falls in the rest.
  const size_t pause = 1 + data[0] % size;
  const std::vector<int> before(data + 1, data + pause);
  const std::vector<int> after(data + pause, data + size);
  std::vector<int> both = before;
  both.push_back(taven::NO_INPUT);
  both.insert(both.end(), after.begin(), after.end());

  const std::vector<int> keys_before = keys_of(before);
  const std::vector<int> keys_after = keys_of(after);
  const std::vector<int> keys_both = keys_of(both);
  for (int k : keys_both) {
    if (!is_console_key(k)) std::abort();
  }
  if (keys_before.size() > before.size() || keys_after.size() > after.size()) std::abort();
  if (keys_before.empty() != before.empty()) std::abort();
  std::vector<int> joined = keys_before;
  joined.insert(joined.end(), keys_after.begin(), keys_after.end());
  if (joined != keys_both) std::abort();
  return 0;
}
