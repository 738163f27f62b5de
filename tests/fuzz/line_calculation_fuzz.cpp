// Fuzz target for the whole way of a line data file through taven-study: the
// bytes are read as a line data file and, when they read, the calculation
// runs in both builds, with the BETA guess and with a typed BETA, as
// `taven-study run` runs it. Any input either reads and computes, or ends in
// a run-time error naming its step; nothing crashes, hangs or reads out of
// bounds, and a computed line has figures that are numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/run_time_error.h"
#include "files/item_reader.h"
#include "files/line_data_file.h"
#include "study/lines/line_study.h"

namespace {

// The bytes as a streamed file, in chunks whose size the input's last byte
// chooses, so the reader's buffer boundaries fall everywhere.
class FuzzSource : public taven::ByteSource {
 public:
  FuzzSource(const uint8_t* data, size_t size, size_t chunk)
      : data_(data), size_(size), chunk_(chunk) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = size_ - pos_;
    if (n > size) n = size;
    if (n > chunk_) n = chunk_;
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(data_[pos_ + i]);
    pos_ += n;
    return n;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t chunk_;
  size_t pos_ = 0;
};

bool is_figure(double value) {
  return std::isfinite(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t chunk = size == 0 ? 1 : 1 + data[size - 1] % 64;
  FuzzSource source(data, size, chunk);
  taven::LineData line;
  try {
    taven::ItemReader reader(source);
    taven::read_line_data_items(reader, line);
  } catch (const taven::RunTimeError& e) {
    if (e.step() <= 3100 || e.step() >= 3114) std::abort();
    return 0;
  }
  for (const taven::BuildProfile* build : {&taven::build_1_7(), &taven::build_1_6()}) {
    for (const bool typed_beta : {false, true}) {
      taven::study::StudyOptions options;
      options.build = build;
      if (typed_beta) options.beta = 0.8f;
      const taven::study::StudyRow row = taven::study::study_line("FUZZ.DAT", line, options, {});
      if (row.ok) {
        if (!is_figure(row.backflash_km) || !is_figure(row.shielding_km) ||
            !is_figure(row.total_km))
          std::abort();
      } else if (row.error.rfind("FUZZ.DAT: ERROR IN LINE ", 0) != 0) {
        std::abort();
      }
    }
  }
  return 0;
}
