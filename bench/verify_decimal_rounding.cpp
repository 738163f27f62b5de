// The fast rounding of template fields against the exact one, digit for
// digit: every single from 2^-16 to 2^24 to each number of decimals the
// program's templates have (0 to 4), and singles of every magnitude drawn at
// random to 0 .. 12 decimals. Takes minutes; built on request (target
// verify_decimal_rounding), not in CI.
//   verify_decimal_rounding [THREADS]
#include <atomic>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/decimal_rounding.h"

namespace {

using namespace taven;

// Shared by the workers of one row. Each counts in its own variables and adds them here once per
// chunk or per thread, not once per input; main reads the totals after the joins.
struct Tally {
  std::atomic<uint64_t> inputs{0};
  std::atomic<uint64_t> fast{0};
  std::atomic<uint64_t> different{0};
};

// Compares the two ways for x; counts the inputs the fast way takes.
void compare(Single x, int decimals, uint64_t& fast, uint64_t& different, std::string& exact) {
  DecimalDigits digits;
  // An input the fast way declines still counts under inputs, but not under fast and never as a
  // difference.
  if (!round_to_decimals_fast(x, decimals, digits)) return;
  ++fast;
  round_to_decimals_exact(x, decimals, exact);
  if (digits.view() != exact) {
    ++different;
    std::printf("DIFFERENT %a to %d decimals: fast %.*s, exact %s\n", static_cast<double>(x),
                decimals, static_cast<int>(digits.view().size()), digits.view().data(),
                exact.c_str());
  }
}

void print_row(const char* what, const char* range, const Tally& tally, double seconds) {
  std::printf("%-34s %16s %14" PRIu64 " %14" PRIu64 " %10" PRIu64 " %8.1f\n", what, range,
              tally.inputs.load(), tally.fast.load(), tally.different.load(), seconds);
}

double seconds_since(std::chrono::steady_clock::time_point started) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 6;
  bool all_equal = true;
  std::printf("%-34s %16s %14s %14s %10s %8s\n", "decimals", "inputs from..to", "inputs", "fast",
              "different", "seconds");
  // Positive singles sort like their bit patterns, so counting the patterns up visits each single
  // once: 0x37800000 to 0x4B800000, both included, is 335544321 inputs.
  const auto first = std::bit_cast<uint32_t>(0x1p-16f);
  const auto last = std::bit_cast<uint32_t>(0x1p24f);
  for (int decimals = 0; decimals <= 4; ++decimals) {
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    std::atomic<uint32_t> next{first};
    constexpr uint32_t CHUNK = 1u << 16;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        std::string exact;
        while (true) {
          const uint32_t begin = next.fetch_add(CHUNK);
          if (begin > last) return;
          // The range is 5120 whole chunks and one more input, so the last chunk begins at last
          // and ends at last + 1; a full chunk there would run past 2^24.
          const uint32_t end = last - begin < CHUNK ? last + 1 : begin + CHUNK;
          uint64_t fast = 0;
          uint64_t different = 0;
          for (uint32_t bits = begin; bits != end; ++bits)
            compare(std::bit_cast<Single>(bits), decimals, fast, different, exact);
          tally.inputs += end - begin;
          tally.fast += fast;
          tally.different += different;
        }
      });
    }
    // The workers hold references to tally and next, which end with this pass, so they must finish
    // first.
    for (auto& thread : pool) thread.join();
    char what[40];
    std::snprintf(what, sizeof what, "decimals %d, every single", decimals);
    print_row(what, "2^-16..2^24", tally, seconds_since(started));
    // A difference does not end the run: the later rows are still checked, and the exit status is
    // 1.
    all_equal = all_equal && tally.different == 0;
  }
  {
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    constexpr uint64_t PER_THREAD = 2000000;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      // t is copied because the loop changes it while workers run.
      pool.emplace_back([&, t] {
        // A zero state would stay zero under the shifts below; t + 1 keeps thread 0 from starting
        // there. The seed depends on t alone, so each run repeats the same draws.
        uint64_t state = 0x9e3779b97f4a7c15ULL * (t + 1);
        std::string exact;
        uint64_t fast = 0;
        uint64_t different = 0;
        const auto largest = static_cast<uint64_t>(std::bit_cast<uint32_t>(FLT_MAX));
        for (uint64_t n = 0; n < PER_THREAD; ++n) {
          state ^= state << 13;
          state ^= state >> 7;
          state ^= state << 17;
          // The remainder runs from 0 to the pattern of FLT_MAX, which leaves out negatives,
          // infinities and NaN. Drawing patterns rather than values gives tiny singles as much
          // weight as huge ones.
          const auto bits = static_cast<uint32_t>((state >> 8) % (largest + 1));
          const auto decimals = static_cast<int>(state % (FAST_ROUNDING_MAX_DECIMALS + 1));
          compare(std::bit_cast<Single>(bits), decimals, fast, different, exact);
        }
        tally.inputs += PER_THREAD;
        tally.fast += fast;
        tally.different += different;
      });
    }
    for (auto& thread : pool) thread.join();
    print_row("decimals 0..12, random singles", "0..FLT_MAX", tally, seconds_since(started));
    all_equal = all_equal && tally.different == 0;
  }
  std::puts(all_equal ? "every input the fast way takes: the same digits" : "DIFFERENT DIGITS");
  return all_equal ? 0 : 1;
}
