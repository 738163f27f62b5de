// Fuzz target for the line data file reader and writer: any bytes either load
// or end in a run-time error of the reader (62 cut short, 9 a count above
// its table, 6 a number beyond single precision); no count ever exceeds its
// table; and every data set the reader accepts is one the writer can store,
// comes back bit for bit when written and read again, and is then written as
// the same bytes. Read with taven-study's check, a file is a line data file
// or refused as none, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/run_time_error.h"
#include "files/line_data_file.h"
#include "linedata/table_bounds.h"
#include "tests/support/line_bits.h"

namespace {

void check_round_trip(const taven::LineData& line) {
  if (taven::unstorable_line_data(line)) std::abort();
  const std::string text = taven::line_data_file_text(line);
  taven::LineData again;
  taven::ItemReader reader(text);
  taven::read_line_data_items(reader, again);
  if (!taven::testing::same_file_fields(again, line)) std::abort();
  if (taven::line_data_file_text(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  taven::LineData line;
  bool loaded = false;
  try {
    taven::ItemReader reader(bytes);
    taven::read_line_data_items(reader, line);
    loaded = true;
  } catch (const taven::RunTimeError& e) {
    if (e.code() != 62 && e.code() != 9 && e.code() != 6) std::abort();
    if (e.step() <= 3100 || e.step() >= 3114) std::abort();
  }
  if (line.phase_count > taven::MAX_PHASES || line.shield_wire_count > taven::MAX_SHIELD_WIRES ||
      line.exposed_count > taven::MAX_EXPOSED)
    std::abort();
  if (loaded) check_round_trip(line);

  taven::LineData checked;
  try {
    taven::ItemReader reader(bytes);
    taven::read_line_data_items(reader, checked, taven::LineFileCheck::line_data_only);
    const bool units = checked.unit_system == 1 || checked.unit_system == 2;
    if (!loaded || !units || !(checked == line)) std::abort();
  } catch (const taven::NotLineDataFile&) {
  } catch (const taven::RunTimeError&) {
    // Only what the load itself refuses.
    if (loaded) std::abort();
  }
  return 0;
}
