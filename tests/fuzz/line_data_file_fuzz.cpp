// Fuzz target for the line data file reader: any bytes either load or end in
// a run-time error of the reader (62 cut short, 9 a count above its table,
// 6 a number beyond single precision); no count ever exceeds its table; and
// a data set whose texts the file can hold comes back unchanged when written
// and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/run_time_error.h"
#include "files/line_data_file.h"
#include "linedata/table_bounds.h"

namespace {

// Texts that read back as written: no separators, quotes or line ends and no
// leading blanks.
bool plain_text(const std::string& text) {
  if (text.empty()) return true;
  if (text.front() == ' ' || text.front() == '\t') return false;
  return text.find_first_of(",\"\r\n") == std::string::npos;
}

bool round_trips(const taven::LineData& line) {
  if (!plain_text(line.line_name)) return false;
  const int phases = taven::rows_capped_at_capacity(line.phase_count, taven::MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    if (!plain_text(line.phase_kind[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  taven::LineData line;
  bool loaded = false;
  try {
    taven::ItemReader reader(std::string(reinterpret_cast<const char*>(data), size));
    taven::read_line_data_items(reader, line);
    loaded = true;
  } catch (const taven::RunTimeError& e) {
    if (e.code() != 62 && e.code() != 9 && e.code() != 6) std::abort();
    if (e.step() <= 3100 || e.step() >= 3114) std::abort();
  }
  if (line.phase_count > taven::MAX_PHASES || line.shield_wire_count > taven::MAX_SHIELD_WIRES ||
      line.exposed_count > taven::MAX_EXPOSED)
    std::abort();
  if (loaded && round_trips(line)) {
    taven::LineData again;
    taven::ItemReader reader(taven::line_data_file_text(line));
    taven::read_line_data_items(reader, again);
    if (!(again == line)) std::abort();
  }
  return 0;
}
