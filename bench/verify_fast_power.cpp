// Exhaustive check of the certified fast powers: every single-precision input
// in each range the calculation uses, the certified result against the
// extended-precision power, bit for bit (the bundle's fourth root also over a
// sample of diameters and spacings); and the scan's sine-table index in
// double against the extended floor over every angle from 0 to 360 degrees;
// the cut to hundredths in double against the extended one over every single.
// Takes minutes. With --binade E only the inputs from 2^E up to below
// 2^(E+1) are checked, in every range that reaches them (the sampled bundle
// pairs and the cut to hundredths are left out): seconds, which a test runs
// for a binade where a certificate bound cut too tight certifies a wrong
// single.
//   verify_fast_power [THREADS] [--binade E]
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "core/cut_reference.h"
#include "core/power_cases.h"

namespace {

using namespace taven;

struct Tally {
  std::atomic<uint64_t> inputs{0};
  std::atomic<uint64_t> fallbacks{0};
  std::atomic<uint64_t> certified_wrong{0};
  std::atomic<uint64_t> calculated_wrong{0};
};

// The binade to check, when only one is asked for.
std::optional<int> g_binade;

template <typename Check>
void over_floats(Single low, Single high, unsigned threads, Check check) {
  if (g_binade) {
    low = std::max(low, std::ldexp(1.0f, *g_binade));
    high = std::min(high, std::nextafter(std::ldexp(1.0f, *g_binade + 1), 0.0f));
    if (low > high) return;
  }
  const auto first = std::bit_cast<uint32_t>(low);
  const auto last = std::bit_cast<uint32_t>(high);
  std::atomic<uint32_t> next{first};
  constexpr uint32_t CHUNK = 1u << 16;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      while (true) {
        const uint32_t begin = next.fetch_add(CHUNK);
        if (begin > last || begin < first) return;
        const uint32_t end = last - begin < CHUNK ? last + 1 : begin + CHUNK;
        for (uint32_t bits = begin; bits != end; ++bits) check(std::bit_cast<Single>(bits));
      }
    });
  }
  for (auto& thread : pool) thread.join();
}

bool same_bits(std::optional<Single> a, std::optional<Single> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::bit_cast<uint32_t>(*a) == std::bit_cast<uint32_t>(*b);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = 6;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--binade") == 0 && i + 1 < argc) {
      g_binade = std::atoi(argv[++i]);
    } else {
      threads = static_cast<unsigned>(std::atoi(argv[i]));
    }
  }
  if (threads == 0) {
    std::fputs("usage: verify_fast_power [THREADS] [--binade E]\n", stderr);
    return 2;
  }
  bool all_equal = true;
  uint64_t checked = 0;  // inputs of the powers
  std::printf("%-38s %12s %14s %10s %10s %8s\n", "power", "range", "inputs", "fallbacks",
              "different", "seconds");
  for (const auto& c : testing::power_cases()) {
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    over_floats(c.low, c.high, threads, [&](Single x) {
      const std::optional<Single> reference = testing::extended_power(c, x);
      const std::optional<Single> certified = testing::certified_only(c, x);
      tally.inputs.fetch_add(1, std::memory_order_relaxed);
      if (!certified) {
        tally.fallbacks.fetch_add(1, std::memory_order_relaxed);
      } else if (!same_bits(certified, reference)) {
        tally.certified_wrong.fetch_add(1, std::memory_order_relaxed);
      }
      if (!same_bits(testing::calculated_power(c, x), reference))
        tally.calculated_wrong.fetch_add(1, std::memory_order_relaxed);
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char range[32];
    if (g_binade) {
      std::snprintf(range, sizeof range, "2^%d..2^%d", *g_binade, *g_binade + 1);
    } else {
      std::snprintf(range, sizeof range, "2^%d..2^%d", std::ilogb(c.low), std::ilogb(c.high));
    }
    const uint64_t different = tally.certified_wrong + tally.calculated_wrong;
    std::printf("%-38.*s %12s %14" PRIu64 " %10" PRIu64 " %10" PRIu64 " %8.1f\n",
                static_cast<int>(c.name.size()), c.name.data(), range, tally.inputs.load(),
                tally.fallbacks.load(), different, seconds);
    all_equal = all_equal && different == 0;
    checked += tally.inputs;
  }
  // The fourth root of the four-subconductor bundle: every single base in
  // its range, then bases made from diameters and spacings (two inputs: a
  // sample).
  {
    Tally tally;
    const auto check = [&](Extended x) {
      const std::optional<Single> reference = testing::extended_fourth_root(x);
      const std::optional<Single> certified = certified_power::try_fourth_root(x);
      tally.inputs.fetch_add(1, std::memory_order_relaxed);
      if (!certified) {
        tally.fallbacks.fetch_add(1, std::memory_order_relaxed);
      } else if (!same_bits(certified, reference)) {
        tally.certified_wrong.fetch_add(1, std::memory_order_relaxed);
      }
    };
    over_floats(testing::FOURTH_ROOT_LOW, testing::FOURTH_ROOT_HIGH, threads,
                [&](Single x) { check(x); });
    std::printf("%-38s %12s %14" PRIu64 " %10" PRIu64 " %10" PRIu64 "\n",
                "bundle radius x^(1/4), single x", "2^-40..2^4", tally.inputs.load(),
                tally.fallbacks.load(), tally.certified_wrong.load());
    all_equal = all_equal && tally.certified_wrong == 0;
    Tally pairs;
    std::vector<std::thread> pool;
    const uint64_t PAIRS_PER_THREAD = g_binade ? 0 : 4000000;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        uint64_t state = 0x9e3779b97f4a7c15ULL * (t + 1);
        const auto uniform = [&](double low, double high) {
          state ^= state << 13;
          state ^= state >> 7;
          state ^= state << 17;
          return low + (high - low) * static_cast<double>(state >> 11) * 0x1p-53;
        };
        for (uint64_t n = 0; n < PAIRS_PER_THREAD; ++n) {
          // Diameters 0.25 .. 256 mm, spacings 4 .. 16384 mm, even in log.
          const auto d = static_cast<Single>(std::exp2(uniform(-2, 8)));
          const auto s = static_cast<Single>(std::exp2(uniform(2, 14)));
          const Extended x = testing::four_bundle_base(d, s);
          const std::optional<Single> reference = testing::extended_fourth_root(x);
          const std::optional<Single> certified = certified_power::try_fourth_root(x);
          pairs.inputs.fetch_add(1, std::memory_order_relaxed);
          if (!certified) {
            pairs.fallbacks.fetch_add(1, std::memory_order_relaxed);
          } else if (!same_bits(certified, reference)) {
            pairs.certified_wrong.fetch_add(1, std::memory_order_relaxed);
          }
        }
      });
    }
    for (auto& thread : pool) thread.join();
    std::printf("%-38s %12s %14" PRIu64 " %10" PRIu64 " %10" PRIu64 "\n",
                "bundle radius, diameter and spacing", "sample", pairs.inputs.load(),
                pairs.fallbacks.load(), pairs.certified_wrong.load());
    all_equal = all_equal && pairs.certified_wrong == 0;
  }
  // The scan's sine-table index, floor(theta / 10 + 1/2), over 0 .. 360.
  std::atomic<uint64_t> angles{0};
  std::atomic<uint64_t> index_wrong{0};
  over_floats(0.0f, 360.0f, threads, [&](Single theta) {
    const auto extended = static_cast<int>(std::floor(ext(theta) / 10 + 0.5L));
    const auto fast = static_cast<int>(static_cast<double>(theta) / 10 + 0.5);
    angles.fetch_add(1, std::memory_order_relaxed);
    if (extended != fast) index_wrong.fetch_add(1, std::memory_order_relaxed);
  });
  std::printf("%-38s %12s %14" PRIu64 " %10s %10" PRIu64 "\n", "sine-table index of an angle",
              "0..360", angles.load(), "-", index_wrong.load());
  all_equal = all_equal && index_wrong == 0;
  if (checked == 0) {
    std::puts("NO INPUT CHECKED: no power reaches that binade");
    return 1;
  }
  // The cut to hundredths in double precision against the extended form,
  // over every bit pattern of a single (NaN and infinities included).
  if (!g_binade) {
    std::atomic<uint64_t> cut_inputs{0};
    std::atomic<uint64_t> cut_wrong{0};
    {
      std::vector<std::thread> pool;
      for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
          uint64_t inputs = 0;
          uint64_t wrong = 0;
          for (uint64_t bits = t; bits < (uint64_t{1} << 32); bits += threads) {
            const auto x = std::bit_cast<Single>(static_cast<uint32_t>(bits));
            ++inputs;
            if (std::bit_cast<uint32_t>(cut_to_hundredths(x)) !=
                std::bit_cast<uint32_t>(testing::extended_cut_to_hundredths(x)))
              ++wrong;
          }
          cut_inputs += inputs;
          cut_wrong += wrong;
        });
      }
      for (auto& thread : pool) thread.join();
    }
    std::printf("%-38s %12s %14" PRIu64 " %10s %10" PRIu64 "\n",
                "cut to hundredths floor(100x)/100", "every single", cut_inputs.load(), "-",
                cut_wrong.load());
    all_equal = all_equal && cut_wrong == 0;
  }
  std::puts(all_equal ? "every input: the same bits" : "DIFFERENT RESULTS");
  return all_equal ? 0 : 1;
}
